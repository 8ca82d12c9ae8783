/*
 * Holds the state that the press-and-release hooks work on, and adds only its own Event.
 */
#pragma once
// Quits at once (the main menu's quit).
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"
#include "menus/press_release.h"

class SchnellExitButton : public engine::Behaviour {
public:
    // Set by the on_start hook.
    engine::Ref<engine::Animator> anim;
    bool isDown = false;
    bool isEnter = false;
    // Content.
    engine::ObjectRef ButtonClickSoundObj;

    // The hook templates use anim, isDown, isEnter and Event by name, so renaming one breaks the
    // build.
    PRESS_RELEASE_HOOKS(ButtonClickSoundObj)
    void Event();

    static void describe(engine::ClassBuilder<SchnellExitButton>& c);
};
