#pragma once
// A tappable object that ends the day.
#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/registry.h"

class ClickDayEnd : public engine::Behaviour {
public:
    void Event();

    static void describe(engine::ClassBuilder<ClickDayEnd>& c);
};
