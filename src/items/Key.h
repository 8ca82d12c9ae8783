#pragma once
// A key lying in a room: taken into the inventory by a tap next to it.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Key : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef KeySound;

    void on_press() override;
    void Add();

    static void describe(engine::ClassBuilder<Key>& c);
};
