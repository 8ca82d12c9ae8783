#pragma once
// A generic event button. Kind 1 (ButtonIndex) plays its own disappearance; kind 2 launches a copy
// of its event template on a release over it and hands control to that event.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class ButtonEvent : public engine::Behaviour {
public:
    // Content.
    int ButtonIndex = 0;
    engine::ObjectRef EventObj;
    bool Enter = false;
    bool Down = false;
    engine::Ref<engine::Animator> anim;

    void on_start() override;
    void on_press() override;
    void on_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;

    static void describe(engine::ClassBuilder<ButtonEvent>& c);
};
