#pragma once
// A save point: a tap next to it saves the game.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class SaveStar : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef FlashSoundObj;
    engine::Ref<engine::Animator> anim;
    bool Saved = false;

    void on_start() override;
    void on_press() override;
    void SetStandartVisible();
    void Activate();

    static void describe(engine::ClassBuilder<SaveStar>& c);
};
