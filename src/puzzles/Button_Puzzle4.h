#pragma once
// A digit wheel of the four-wheel lock: each tap turns it on and checks the lock.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/reflect/registry.h"

class Button_Puzzle4 : public engine::Behaviour {
public:
    // Content.
    int IndexButton = 0;
    std::vector<const engine::Sprite*> Nums;
    engine::ObjectRef ClickSound;
    engine::Ref<engine::SpriteRenderer> rend;
    int ActiveIndexNum = 0;

    void on_created() override;
    void on_press() override;

    static void describe(engine::ClassBuilder<Button_Puzzle4>& c);
};
