#pragma once
// Creating a fight from its template, shared by the talkers and the encounter platforms.
namespace engine {
class Object;
}

namespace fight {

// A copy of the template at the template's own position and rotation; its creation starts the fight.
engine::Object* create_fight(const engine::Object& fightTemplate);

}  // namespace fight
