#pragma once
// The on-screen inventory button: opens the panel of slots and holds the character while it is open.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class InventarButton : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef ButtonSoundObj;

    static engine::ObjectRef Obj;
    static engine::Ref<engine::Animator> anim;
    static engine::Ref<engine::Animator> pouseAnim;

    void on_start() override;
    void on_press() override;
    // The end of the panel's closing clip.
    void ToNormal();

    static void describe(engine::ClassBuilder<InventarButton>& c);
};
