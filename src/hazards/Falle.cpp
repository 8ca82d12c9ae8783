#include "hazards/Falle.h"

#include "engine/core/scene.h"
#include "world/Character.h"

void Falle::on_trigger_enter(const engine::Contact& col) {
    // Only the sprite's area: the feet (tagged "Player") belong to the platforms.
    if (col.tag == "PlayerSprite" && Character::isActive) Attak();
}

void Falle::Attak() {
    engine::instantiate(DamageSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    Character::Die();
}

void Falle::describe(engine::ClassBuilder<Falle>& c) {
    c.field("DamageSoundObj", &Falle::DamageSoundObj);
}
