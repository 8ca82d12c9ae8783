#include "engine/draw/sprite_renderer.h"

namespace engine {

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite);
    c.field("color", &SpriteRenderer::color);
    c.field("flip_x", &SpriteRenderer::flip_x);
    c.field("sorting_layer", &SpriteRenderer::sorting_layer);
    c.field("order", &SpriteRenderer::order);
    c.field("mask", &SpriteRenderer::mask);
}

SpriteRenderer::~SpriteRenderer() {
    // Freed without its hooks (a scene torn down): it must not stay in the list.
    drawables().sprites.remove(draw_slot_);
}

void SpriteRenderer::on_enabled() {
    drawables().sprites.add(this, draw_slot_);
}

void SpriteRenderer::on_disabled() {
    drawables().sprites.remove(draw_slot_);
}

void SpriteRenderer::on_destroyed() {
    drawables().sprites.remove(draw_slot_);
}

}  // namespace engine
