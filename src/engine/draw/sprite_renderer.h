#pragma once
// Draws a sprite at its object's world placement.
#include <string>

#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/draw/drawables.h"
#include "engine/reflect/registry.h"

namespace engine {

class SpriteRenderer : public Behaviour {
public:
    const Sprite* sprite = nullptr;
    Color color;
    bool flip_x = false;
    std::string sorting_layer = "Default";
    int order = 0;
    // "none", "visible_inside_mask" (shows only under a mask) or "is_mask" (a mask, not drawn).
    std::string mask = "none";

    static void describe(ClassBuilder<SpriteRenderer>& c);

    ~SpriteRenderer() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

    // The index of sorting_layer, kept while the name and the layer list stay the same.
    int layer_index() const;

private:
    DrawSlot draw_slot_;
    mutable std::string layer_seen_;
    mutable std::uint64_t layers_seen_ = 0;
    mutable int layer_index_ = 0;
};

}  // namespace engine
