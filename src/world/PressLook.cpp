/*
 * Pointer events decide when the button looks held, and show alone changes the picture, saving
 * scale and colour as the look comes on and writing them back as it goes off.
 */
#include "world/PressLook.h"

#include "engine/core/object.h"
#include "engine/draw/sprite_renderer.h"

void PressLook::on_press() {
    down_ = true;
    show(true);
}

void PressLook::on_release() {
    down_ = false;
    show(false);
}

void PressLook::on_pointer_enter() {
    if (down_) show(true);
}

void PressLook::on_pointer_leave() {
    // down_ stays set, so a finger sliding back on brings the look back.
    show(false);
}

void PressLook::on_disabled() {
    // A button hidden while held (its panel closed) must not come back pressed.
    down_ = false;
    show(false);
}

void PressLook::show(bool held) {
    // A repeated call must stop here: a second held one would save the shrunk scale as the normal
    // one, 1 becoming 0.93 for good.
    if (held == shown_) return;
    engine::Object& o = object();
    auto* sprite = o.get_component<engine::SpriteRenderer>();
    if (held) {
        scale_ = o.local_scale();
        o.set_local_scale({scale_.x * shrink, scale_.y * shrink, scale_.z});
        if (sprite) {
            rgb_[0] = sprite->color.r;
            rgb_[1] = sprite->color.g;
            rgb_[2] = sprite->color.b;
            sprite->color.r *= shade;
            sprite->color.g *= shade;
            sprite->color.b *= shade;
        }
    } else {
        o.set_local_scale(scale_);
        if (sprite) {
            sprite->color.r = rgb_[0];
            sprite->color.g = rgb_[1];
            sprite->color.b = rgb_[2];
        }
    }
    shown_ = held;
}

void PressLook::describe(engine::ClassBuilder<PressLook>& c) {
    c.field("shade", &PressLook::shade);
    c.field("shrink", &PressLook::shrink);
}
