#pragma once
// One option of the choice panel: highlights while pressed and picks its option on release.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class SelectionButton : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    bool enter = false;
    bool down = false;
    // Content.
    engine::ObjectRef ClickSoundObj;

    void on_created() override;
    void on_start() override;
    void on_press() override;
    void on_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;

    void Event();
    void DoEventWithButton(const std::string& script);
    void CreateButtonSound();

    static void describe(engine::ClassBuilder<SelectionButton>& c);
};
