#pragma once
// The room's camera and the room change through doors.
#include "engine/behaviour.h"
#include "engine/registry.h"

class Kamera : public engine::Behaviour {
public:
    // A room change is under way.
    static bool isTransition;

    static void describe(engine::ClassBuilder<Kamera>& c);
};
