/*
 * Finds the current room, switches it off for a fight and remembers it in one file-wide reference,
 * which serves as the way back while no space is active.
 */
#include "fight/fight_start.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "rooms/Space.h"

namespace fight {

namespace {
engine::ObjectRef left;
}

engine::Object* current_room() {
    if (Space* space = Space::ActiveSpace.get()) return &space->object();
    if (engine::Object* thought = engine::find_with_tag("CogiSpace")) return thought;
    return engine::find_with_tag("Space");
}

void leave_room() {
    engine::Object* room = current_room();
    // Stored even when no room was found, so an older room is not brought back by mistake.
    left = room;
    if (room) room->set_active(false);
}

engine::Object* room_to_return_to() {
    if (Space* space = Space::ActiveSpace.get()) return &space->object();
    return left.get();
}

engine::Object* create_fight(const engine::Object& fightTemplate) {
    return engine::instantiate(&fightTemplate, fightTemplate.local_position(), fightTemplate.local_rotation());
}

void reset() {
    left.reset();
}

}  // namespace fight
