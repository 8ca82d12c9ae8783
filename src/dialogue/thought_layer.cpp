/*
 * Checks the active space for the thought-space tag, and moves an object's sprites and canvases
 * onto the matching sorting layer.
 */
#include "dialogue/thought_layer.h"

#include "engine/core/object.h"
#include "engine/draw/canvas.h"
#include "engine/draw/sprite_renderer.h"
#include "rooms/Space.h"

bool in_thought_space() {
    Space* space = Space::ActiveSpace.get();
    return space && space->object().tag() == "CogiSpace";
}

void put_on_thought_layer(engine::Object& object, bool with_children) {
    for (auto* sprite : object.get_components<engine::SpriteRenderer>()) {
        sprite->sorting_layer = "Mental";
        sprite->mask = "visible_inside_mask";
    }
    for (auto* canvas : object.get_components<engine::Canvas>()) canvas->sorting_layer = "Mental";
    // Passing true on carries the change through the whole subtree, not just the direct children.
    if (with_children)
        for (engine::Object* child : object.children()) put_on_thought_layer(*child, true);
}
