#pragma once
// The end card of the game: the first tap shows the last picture, the second quits.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class LocationEnd : public engine::Behaviour {
public:
    int i = 0;

    void on_press() override;

    static void describe(engine::ClassBuilder<LocationEnd>& c);
};
