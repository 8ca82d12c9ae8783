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

}  // namespace engine
