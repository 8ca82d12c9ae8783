#pragma once
// The pause button on the day camera's canvas. Until the pause menu exists it only holds what the
// camera set-up and the days set on it: its object and its state machine (bool "Sleep").
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class PouseButton : public engine::Behaviour {
public:
    static engine::ObjectRef Obj;
    static engine::Ref<engine::Animator> anim;

    static void describe(engine::ClassBuilder<PouseButton>& c);
};
