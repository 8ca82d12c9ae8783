#pragma once
// Nudges an object by one pixel of a 36-pixel unit at a time, from its animation.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class PixelTransitions : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef MoveObj;

    // Animation event: 1 down, 2 right, 3 up, 4 left; anything else stays.
    void PixelTransition(int dim);

    static void describe(engine::ClassBuilder<PixelTransitions>& c);
};
