#pragma once
// A save point.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class SaveStar : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef FlashSoundObj;
    bool Saved = false;
    engine::Ref<engine::Animator> anim;

    void Activate();

    static void describe(engine::ClassBuilder<SaveStar>& c);
};
