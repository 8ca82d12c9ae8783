#pragma once
// A trap that kills the character when its sprite's area touches it.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Falle : public engine::Behaviour {
public:
    // Content: the hit sound.
    engine::ObjectRef DamageSoundObj;

    void on_trigger_enter(const engine::Contact& col) override;
    void Attak();

    static void describe(engine::ClassBuilder<Falle>& c);
};
