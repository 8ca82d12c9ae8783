#pragma once
// Starting and leaving a fight, shared by the talkers, the encounter platforms and the fight's end.
#include "engine/core/object_ref.h"

namespace engine {
class Object;
}

namespace fight {

// The room the player is in: the active space, or else the active thought space or room found by tag.
engine::Object* current_room();
// Switches the current room off and keeps it, so the fight's end can bring back the same one.
void leave_room();
// The room a fight left (the active space once there is one again), or none.
engine::Object* room_to_return_to();

// A copy of the template at the template's own position and rotation; its creation starts the fight.
engine::Object* create_fight(const engine::Object& fightTemplate);

// Forgets the room left (between tests and scenes).
void reset();

}  // namespace fight
