#pragma once
// A trap hidden until the character's sprite touches it; it kills even while the player may not act.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class InvisibleFalle : public engine::Behaviour {
public:
    // Content: the hit sound, the sound of showing itself and the sound of hiding again.
    engine::ObjectRef DamageSoundObj;
    engine::ObjectRef MovefalleSoundObj_1;
    engine::ObjectRef MovefalleSoundObj_2;

    void on_trigger_enter(const engine::Contact& col) override;
    void on_trigger_leave(const engine::Contact& col) override;

    static void describe(engine::ClassBuilder<InvisibleFalle>& c);
};
