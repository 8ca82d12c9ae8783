/*
 * Lowers the sprite's alpha evenly from its starting value, then removes the object.
 */
#include "world/FadeOut.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/draw/sprite_renderer.h"

void FadeOut::on_start() {
    if (auto* sprite = object().get_component<engine::SpriteRenderer>()) start_alpha_ = sprite->color.a;
}

void FadeOut::on_frame() {
    elapsed_ += engine::time::delta();
    // Tested before the division below, so a zero or negative duration ends on the first frame and
    // never divides by zero.
    if (elapsed_ >= seconds) {
        engine::destroy(&object());
        return;
    }
    if (auto* sprite = object().get_component<engine::SpriteRenderer>())
        sprite->color.a = start_alpha_ * std::clamp(1.0f - elapsed_ / seconds, 0.0f, 1.0f);
}

void FadeOut::describe(engine::ClassBuilder<FadeOut>& c) {
    c.field("seconds", &FadeOut::seconds);
}
