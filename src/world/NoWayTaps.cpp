#include "world/NoWayTaps.h"

#include "engine/areas/pointer_router.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/Character.h"

namespace {
// The enabled NoWayTaps, the only one the pointer calls.
NoWayTaps* answering = nullptr;
}  // namespace

void NoWayTaps::on_enabled() {
    answering = this;
    engine::pointer_router().set_missed_press([](engine::Vec2 world) {
        if (answering) answering->show_at(world);
    });
}

void NoWayTaps::on_disabled() {
    if (answering != this) return;
    answering = nullptr;
    engine::pointer_router().set_missed_press({});
}

void NoWayTaps::show_at(engine::Vec2 world) {
    // While the player may not act (a dialogue, a transition), a tap is not a try to walk.
    if (!Character::isActive || !markerObj) return;
    // In front of the floor like the move marker.
    engine::instantiate(markerObj.get(), {world.x, world.y, -9.9f}, 0.0f);
}

void NoWayTaps::describe(engine::ClassBuilder<NoWayTaps>& c) {
    c.field("markerObj", &NoWayTaps::markerObj);
}
