#pragma once
// Ends the day by itself after SleepTime seconds.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class TimerDayEnd : public engine::Behaviour {
public:
    // Content.
    float SleepTime = 0;

    void on_frame() override;

    static void describe(engine::ClassBuilder<TimerDayEnd>& c);
};
