/*
 * The shared hooks track the press, and they run Event only when a pressed button is released with
 * the pointer over it.
 */
#pragma once
// Opens a web address through the platform.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"
#include "menus/press_release.h"

class GameContinueButton : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    bool isDown = false;
    bool isEnter = false;
    // Content.
    engine::ObjectRef ButtonClickSoundObj;
    // When empty, Event lifts the button and opens nothing.
    std::string URL_adress;
    PRESS_RELEASE_HOOKS(ButtonClickSoundObj)
    void Event();

    static void describe(engine::ClassBuilder<GameContinueButton>& c);
};
