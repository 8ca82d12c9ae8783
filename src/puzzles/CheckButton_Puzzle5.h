/*
 * Declares a button that looks pressed while held and asks a separately assigned lock object to
 * check itself.
 */
#pragma once
// The check button of the three-wheel lock.
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/reflect/registry.h"

class CheckButton_Puzzle5 : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef ClickSound;
    const engine::Sprite* DownSprite = nullptr;
    const engine::Sprite* NormalSprite = nullptr;
    // The object carrying the Puzzle5 component, set as content because the button does not search
    // its parents for it.
    engine::ObjectRef puzzle5;
    engine::Ref<engine::SpriteRenderer> rend;

    void on_created() override;
    void on_press() override;
    void on_release() override;

    static void describe(engine::ClassBuilder<CheckButton_Puzzle5>& c);
};
