#pragma once
// A save point.
#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/registry.h"

class SaveStar : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef FlashSoundObj;
    bool Saved = false;
    engine::Ref<engine::Animator> anim;

    void Activate();

    static void describe(engine::ClassBuilder<SaveStar>& c);
};
