#pragma once
// A tappable object that only draws the character to it.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class EmptyFocus : public engine::Behaviour {
public:
    void on_press() override;

    static void describe(engine::ClassBuilder<EmptyFocus>& c);
};
