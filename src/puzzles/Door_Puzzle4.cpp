/*
 * Makes the listed platforms usable by enabling their polygon areas when the Activated event
 * fires, skipping empty entries and objects without an area.
 */
#include "puzzles/Door_Puzzle4.h"

#include "engine/areas/polygon_area.h"
#include "engine/core/object.h"

void Door_Puzzle4::Activated() {
    for (const engine::ObjectRef& platform : ActivatedPlatform) {
        if (!platform) continue;
        if (auto* area = platform->get_component<engine::PolygonArea>()) area->set_enabled(true);
    }
}

void Door_Puzzle4::describe(engine::ClassBuilder<Door_Puzzle4>& c) {
    c.field("ActivatedPlatform", &Door_Puzzle4::ActivatedPlatform);
    c.event("Activated", &Door_Puzzle4::Activated);
}
