#pragma once
// A key lying in a room.
#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/registry.h"

class Key : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef KeySound;

    void Add();

    static void describe(engine::ClassBuilder<Key>& c);
};
