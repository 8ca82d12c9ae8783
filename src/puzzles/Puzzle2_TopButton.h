#pragma once
// A numbered button of the button-sequence puzzle: it adds its digit at the moment it is pressed.
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/reflect/registry.h"

class Puzzle2_TopButton : public engine::Behaviour {
public:
    // Content.
    int IndexButton = 0;
    const engine::Sprite* SleepSprite = nullptr;
    const engine::Sprite* DownSprite = nullptr;
    engine::ObjectRef SoundClickObj;
    bool enter = false;
    bool down = false;
    engine::Ref<engine::SpriteRenderer> rend;

    void on_created() override;
    void on_press() override;
    void on_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void ButtonEvent();

    static void describe(engine::ClassBuilder<Puzzle2_TopButton>& c);
};
