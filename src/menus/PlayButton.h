#pragma once
// Resumes the paused game: time runs again and the pause panel closes (the character waits for the panel's ToNormal).
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"
#include "menus/press_release.h"

class PlayButton : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    bool isDown = false;
    bool isEnter = false;
    // Content.
    engine::ObjectRef ButtonClickSoundObj;
    // Item 0: the pause button; item 1, if any: the inventory button.
    std::vector<engine::ObjectRef> EventObjs;
    PRESS_RELEASE_HOOKS(ButtonClickSoundObj)
    void Event();

    static void describe(engine::ClassBuilder<PlayButton>& c);
};
