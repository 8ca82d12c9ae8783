#pragma once
// The target zone of the attack bar: tells whether the marker is inside it.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class AttakZone : public engine::Behaviour {
public:
    void on_trigger_enter(const engine::Contact& contact) override;
    void on_trigger_leave(const engine::Contact& contact) override;

    static void describe(engine::ClassBuilder<AttakZone>& c);
};
