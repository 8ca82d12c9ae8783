#pragma once
// Opens the main menu's information panel.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"
#include "menus/press_release.h"

class InfoButton : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    bool isDown = false;
    bool isEnter = false;
    // Content.
    engine::ObjectRef ButtonClickSoundObj;
    // Item 0: the menu whose state machine shows the panel ("isInfo").
    std::vector<engine::ObjectRef> EventObjs;
    PRESS_RELEASE_HOOKS(ButtonClickSoundObj)
    void Event();

    static void describe(engine::ClassBuilder<InfoButton>& c);
};
