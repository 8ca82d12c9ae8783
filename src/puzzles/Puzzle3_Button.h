#pragma once
// A symbol button of the symbol-memory puzzle (its symbol is the sprite of its child 0): a press
// answers at once, and the pressed tint stays until the release.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/reflect/registry.h"

class Puzzle3_Button : public engine::Behaviour {
public:
    static engine::Color DownColor;
    static engine::Color NormColor;
    // Content: entry k sounds at the k-th right tap in a row (1 to 7; entry 0 is not used).
    std::vector<engine::ObjectRef> SoundWin;
    engine::ObjectRef SoundError;
    bool down = false;
    bool enter = false;
    engine::Ref<engine::SpriteRenderer> rend;

    void on_created() override;
    void on_press() override;
    void on_release() override;
    void ButtonEvent();
    void CheckWin();

    static void describe(engine::ClassBuilder<Puzzle3_Button>& c);
};
