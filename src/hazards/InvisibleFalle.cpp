/*
 * Kills the character when an area tagged "PlayerSprite" enters the trap, and drives the parent's
 * animator so that the trap shows on entry and hides on leaving. Contacts with another tag are
 * only logged on entry and ignored on leaving.
 */
#include "hazards/InvisibleFalle.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/Character.h"

namespace {

// The animator sits on the parent, not on the object with the trigger area. Without a parent or an
// animator this gives null, and the callers skip just the animation: sounds and death still
// happen.
engine::Animator* parent_animator(const engine::Object& self) {
    engine::Object* trap = self.parent();
    return trap ? trap->get_component<engine::Animator>() : nullptr;
}

}  // namespace

void InvisibleFalle::on_trigger_enter(const engine::Contact& col) {
    if (col.tag != "PlayerSprite") {
        engine::log::info("col.tag = " + col.tag);
        return;
    }
    engine::instantiate(DamageSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    engine::instantiate(MovefalleSoundObj_1, engine::Vec3{0, 0, 0}, 0.0f);
    Character::Die();
    if (engine::Animator* a = parent_animator(object())) a->set_trigger("Appearance");
}

void InvisibleFalle::on_trigger_leave(const engine::Contact& col) {
    if (col.tag != "PlayerSprite") return;
    engine::instantiate(MovefalleSoundObj_2, engine::Vec3{0, 0, 0}, 0.0f);
    if (engine::Animator* a = parent_animator(object())) a->set_trigger("Disappearance");
}

void InvisibleFalle::describe(engine::ClassBuilder<InvisibleFalle>& c) {
    c.field("DamageSoundObj", &InvisibleFalle::DamageSoundObj);
    c.field("MovefalleSoundObj_1", &InvisibleFalle::MovefalleSoundObj_1);
    c.field("MovefalleSoundObj_2", &InvisibleFalle::MovefalleSoundObj_2);
}
