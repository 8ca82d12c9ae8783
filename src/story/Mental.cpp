/*
 * Moves sprites and canvases onto the "Mental" sorting layer. Sprites also get a mask mode,
 * canvases only the layer, and a callback added in describe does the same for a new move marker
 * while the active space is tagged CogiSpace.
 */
#include "story/Mental.h"

#include "engine/core/object.h"
#include "engine/draw/sprite_renderer.h"
#include "rooms/Space.h"
#include "world/world_links.h"

void Mental::SetMentalVisible(engine::ObjectRef objTran) {
    engine::Object* o = objTran.get();
    auto* rend = o ? o->get_component<engine::SpriteRenderer>() : nullptr;
    // An empty reference or an object without a sprite renderer is left as it is.
    if (!rend) return;
    rend->sorting_layer = "Mental";
    rend->mask = "visible_inside_mask";
}

void Mental::SetMentalVisible(engine::Canvas& can) {
    can.sorting_layer = "Mental";
}

void Mental::describe(engine::ClassBuilder<Mental>&) {
    // Inside a thought space the move marker must draw on the mental layer to show.
    world_links().marker_created.push_back([](engine::Object& marker) {
        Space* space = Space::ActiveSpace.get();
        if (space && space->object().tag() == "CogiSpace") SetMentalVisible(marker.ref());
    });
}
