#pragma once
// A looping sound object that its animation removes once its sound has stopped.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class LoopSoundEffect : public engine::Behaviour {
public:
    void on_start() override;
    void a_Destroy();

    static void describe(engine::ClassBuilder<LoopSoundEffect>& c);
};
