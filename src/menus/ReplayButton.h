#pragma once
// Asks before starting the game anew; the question panel's yes wipes the save and starts over.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"
#include "menus/press_release.h"

class ReplayButton : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    bool isDown = false;
    bool isEnter = false;
    // Content.
    engine::ObjectRef ButtonClickSoundObj;
    engine::ObjectRef QwestionPanelObj;
    std::string QwestionTextRU;
    std::string QwestionTextEN;
    std::string QwestionIndex;
    PRESS_RELEASE_HOOKS(ButtonClickSoundObj)
    void Event();

    static void describe(engine::ClassBuilder<ReplayButton>& c);
};
