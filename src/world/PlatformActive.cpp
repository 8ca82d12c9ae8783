#include "world/PlatformActive.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "world/Map.h"

void PlatformActive::on_start() {
    auto* anim = object().get_component<engine::Animator>();
    if (!Active) {
        if (anim) anim->set_trigger("Invisible");
        return;
    }
    if (anim) anim->set_trigger("Visible");
    Map::AddElement(RoomPosition());
}

void PlatformActive::EndAppearance() {
    Map::AddElement(RoomPosition());
}

void PlatformActive::StartDisappearance() {
    Map::DeleteElement(RoomPosition());
    Map::PrintMap(6);
}

engine::Vec3 PlatformActive::RoomPosition() const {
    engine::Vec3 world = object().position();
    // The tiles' own places count from their room, so a room away from the origin keeps its cells.
    Map* map = Map::activeMap.get();
    engine::Object* room = map ? map->object().parent() : nullptr;
    return room ? room->world_placement().inverse().apply(world) : world;
}

void PlatformActive::describe(engine::ClassBuilder<PlatformActive>& c) {
    c.field("Active", &PlatformActive::Active);
    c.event("EndAppearance", &PlatformActive::EndAppearance);
    c.event("StartDisappearance", &PlatformActive::StartDisappearance);
}
