#pragma once
// The left answer of the question panel: cancel. It acts on a release over it.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class QwestionL : public engine::Behaviour {
public:
    // The panel's state machine (the parent's).
    engine::Ref<engine::Animator> anim;
    bool isDown = false;
    bool isEnter = false;
    // Content.
    engine::ObjectRef ButtonClickSoundObj;
    // Item 0: the menu that asked.
    std::vector<engine::ObjectRef> EventObjekts;

    void on_created() override;
    void on_press() override;
    void on_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void Event();

    static void describe(engine::ClassBuilder<QwestionL>& c);
};
