#pragma once
// A grass tuft that starts to sway a little after its room opens, later the further back-left it
// stands, so the room's grass moves in a wave.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class Grass : public engine::Behaviour {
public:
    // Seconds left before the tuft sways.
    float SleepTime = 0;

    void on_enabled() override;
    void on_frame() override;

    // Also run by the room on each of its activations.
    void SetSleepTime();

    static void describe(engine::ClassBuilder<Grass>& c);
};
