#pragma once
// The button on a machine: from next to it, the character boards and the machine sets off.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class MachineButton : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef ButtonClickSound;

    void on_press() override;

    static void describe(engine::ClassBuilder<MachineButton>& c);
};
