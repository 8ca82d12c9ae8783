#pragma once
// A key lying in a room.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Key : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef KeySound;

    void Add();

    static void describe(engine::ClassBuilder<Key>& c);
};
