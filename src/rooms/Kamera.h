#pragma once
// The room's camera and the room change through doors.
#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/registry.h"

class Kamera : public engine::Behaviour {
public:
    // A room change is under way.
    static bool isTransition;
    // The camera's state machine.
    static engine::Ref<engine::Animator> anim;

    static void describe(engine::ClassBuilder<Kamera>& c);
};
