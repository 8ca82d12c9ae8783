#pragma once
// A patch of nettles: brushing through it hurts without killing, so the heart row loses a heart and
// the next steps leave blood marks.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Brennnessel : public engine::Behaviour {
public:
    // Content: hit points one brush takes, and the sting's sound.
    int Force = 1;
    engine::ObjectRef DamageSoundObj;

    void on_trigger_enter(const engine::Contact& col) override;

    static void describe(engine::ClassBuilder<Brennnessel>& c);
};
