#include "hazards/Brennnessel.h"

#include "engine/core/scene.h"
#include "world/Character.h"

void Brennnessel::on_trigger_enter(const engine::Contact& col) {
    // The feet, not the sprite: they step onto the patch once a visit, where the gliding sprite's area
    // can leave and touch it again on the way out.
    // A hurt still playing takes no second sting (see Damage), and then makes no sound either.
    if (col.tag != "Player" || !Character::isActive || Character::isDamage) return;
    engine::instantiate(DamageSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    Character::Damage(Force);
}

void Brennnessel::describe(engine::ClassBuilder<Brennnessel>& c) {
    c.field("Force", &Brennnessel::Force);
    c.field("DamageSoundObj", &Brennnessel::DamageSoundObj);
}
