#pragma once
// Opens the pause panel's information panel in place of the panel's buttons.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"
#include "menus/press_release.h"

class PouseInfoButton : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    bool isDown = false;
    bool isEnter = false;
    // Content.
    engine::ObjectRef ButtonClickSoundObj;
    // Item 0: the information panel; item 1: the pause panel (children "Canvas" and "PouseFon").
    std::vector<engine::ObjectRef> EventObjs;
    PRESS_RELEASE_HOOKS(ButtonClickSoundObj)
    void Event();

    static void describe(engine::ClassBuilder<PouseInfoButton>& c);
};
