#pragma once
// A tappable object that ends the day once the character stands next to it.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class ClickDayEnd : public engine::Behaviour {
public:
    void on_press() override { Event(); }
    // Also the arrival reaction for a focused object tagged "DayEnd".
    void Event();

    static void describe(engine::ClassBuilder<ClickDayEnd>& c);
};
