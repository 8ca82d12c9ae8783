#pragma once
// Closes the main menu's information panel.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class CloseInfoButton : public engine::Behaviour {
public:
    // The grandparent's state machine.
    engine::Ref<engine::Animator> anim;
    // Content.
    engine::ObjectRef ClickSoundObj;

    void on_start() override;
    void on_press() override;
    void Event();

    static void describe(engine::ClassBuilder<CloseInfoButton>& c);
};
