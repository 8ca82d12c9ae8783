#pragma once
// The room's camera and the room change through doors.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Kamera : public engine::Behaviour {
public:
    // A room change is under way.
    static bool isTransition;
    // The camera's state machine.
    static engine::Ref<engine::Animator> anim;

    static void describe(engine::ClassBuilder<Kamera>& c);
};
