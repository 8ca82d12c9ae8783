#pragma once
// A box that holds one item: a tap next to it (or the dialogue of a talking box) opens it once.
#include "engine/animation/animator.h"
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Box : public engine::Behaviour {
public:
    // Content.
    const engine::Sprite* GettedElementSprite = nullptr;
    engine::ObjectRef GetFlashObj;
    const engine::Sprite* OpenBoxSprite = nullptr;
    engine::ObjectRef OpenBoxSoundObj;
    bool Open = false;
    engine::Ref<engine::Animator> anim;

    void on_start() override;
    void on_press() override;
    // Gives the item once; also the entry point of the dialogue command that opens a talker's box.
    void Get();

    static void describe(engine::ClassBuilder<Box>& c);
};
