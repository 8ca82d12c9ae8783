#pragma once
// The pressed and released look of a puzzle button: the sprite of its own renderer.
#include "engine/content/assets.h"
#include "engine/draw/sprite_renderer.h"

namespace button_look {

inline void show(engine::Ref<engine::SpriteRenderer>& rend, const engine::Sprite* sprite) {
    if (rend) rend->sprite = sprite;
}

}  // namespace button_look
