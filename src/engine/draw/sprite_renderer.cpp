/*
 * Ties a sprite component to the shared sprite list and exposes its fields by name. Enabling joins
 * the list; disabling, destruction and the destructor each leave it, and leaving twice does
 * nothing because the slot's index is then negative.
 */
#include "engine/draw/sprite_renderer.h"

#include "engine/draw/sorting_layers.h"

namespace engine {

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite);
    c.field("color", &SpriteRenderer::color);
    c.field("flip_x", &SpriteRenderer::flip_x);
    c.field("sorting_layer", &SpriteRenderer::sorting_layer);
    c.field("order", &SpriteRenderer::order);
    c.field("mask", &SpriteRenderer::mask);
}

int SpriteRenderer::layer_index() const {
    const std::uint64_t version = sorting_layers_version();
    // Both the name and the list version are compared, since a change of either can move the layer
    // to another index.
    if (layers_seen_ != version || layer_seen_ != sorting_layer) {
        layer_index_ = sorting_layer_index(sorting_layer);
        layer_seen_ = sorting_layer;
        layers_seen_ = version;
    }
    return layer_index_;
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
