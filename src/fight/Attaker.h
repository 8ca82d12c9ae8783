#pragma once
// A talker whose dialogue can start a fight ("[T]"); after a won fight it restages its room each time
// the room comes back.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Attaker : public engine::Behaviour {
public:
    // Content: the fight template.
    engine::ObjectRef FightObj;

    static engine::Ref<Attaker> ActiveAttaker;

    void on_enabled() override;
    void StartFight();

    static void describe(engine::ClassBuilder<Attaker>& c);
};
