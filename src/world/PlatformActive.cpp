#include "world/PlatformActive.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "world/Map.h"

void PlatformActive::on_start() {
    started_ = true;
    ShowLook();
    if (!Active) return;
    inGrid_ = true;
    Map::AddElement(RoomPosition());
}

void PlatformActive::on_enabled() {
    if (!started_) return;
    // Its room came back (a room change, a loaded save): the state machine starts over from its default
    // state, and a clip cut off halfway never reaches its grid event. The tile settles where its switch
    // left it; the rebuild that follows every such return reads InGrid.
    ShowLook();
    inGrid_ = Active;
}

void PlatformActive::ShowLook() {
    if (auto* anim = object().get_component<engine::Animator>()) anim->set_trigger(Active ? "Visible" : "Invisible");
}

void PlatformActive::EndAppearance() {
    // Twice in a row would count the cell's neighbours twice.
    if (inGrid_) return;
    inGrid_ = true;
    Map::AddElement(RoomPosition());
}

void PlatformActive::StartDisappearance() {
    if (inGrid_) {
        inGrid_ = false;
        Map::DeleteElement(RoomPosition());
    }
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
