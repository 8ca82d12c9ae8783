#pragma once
// A tappable object that ends the day.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class ClickDayEnd : public engine::Behaviour {
public:
    void Event();

    static void describe(engine::ClassBuilder<ClickDayEnd>& c);
};
