/*
 * Holds a trap still for a set delay, then lets its tile's animator play the movement chosen by
 * MoveType. SetStartPouse starts the wait, on_frame counts it down and wakes the animator, and
 * touching the player's sprite kills the character.
 */
#include "rooms/Movefalle.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "world/Character.h"
#include "world/world_links.h"

namespace {

engine::Animator* tile_animator(const engine::Object& self) {
    engine::Object* tile = self.parent();
    return tile ? tile->get_component<engine::Animator>() : nullptr;
}

}  // namespace

void Movefalle::on_created() {
    SetStartPouse();
}

void Movefalle::on_frame() {
    // With a delay of 2 and frames of 0.5, four frames count down to 0 and the fifth starts the
    // movement.
    if (time > 0) {
        time -= engine::time::delta();
        return;
    }
    // Asked again every frame once the wait is over, as the tile's clips expect.
    if (engine::Animator* a = tile_animator(object())) {
        a->set_enabled(true);
        a->set_integer("TypeIndex", MoveType);
    }
}

void Movefalle::on_trigger_enter(const engine::Contact& col) {
    // Contact does nothing while the character is not active, as during a room change.
    if (col.tag == "PlayerSprite" && Character::isActive) Attak();
}

void Movefalle::Attak() {
    engine::instantiate(DamageSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    Character::Die();
}

void Movefalle::SetStartPouse() {
    engine::Animator* a = tile_animator(object());
    if (StartPouse > 0) {
        // The animator is switched off for the wait; on_frame switches it on again.
        if (a) a->set_enabled(false);
        time = StartPouse;
    } else if (a) {
        a->set_integer("TypeIndex", MoveType);
    }
}

void Movefalle::describe(engine::ClassBuilder<Movefalle>& c) {
    c.field("DamageSoundObj", &Movefalle::DamageSoundObj);
    c.field("MovefalleSoundObj_1", &Movefalle::MovefalleSoundObj_1);
    c.field("MovefalleSoundObj_2", &Movefalle::MovefalleSoundObj_2);
    c.field("StartPouse", &Movefalle::StartPouse);
    c.field("MoveType", &Movefalle::MoveType);
    c.field("time", &Movefalle::time);
    // The tile's trap-sound event makes one of the two sounds of its trap.
    world_links().trap_sound = [](engine::Object& trap, int index) -> engine::ObjectRef {
        auto* falle = trap.get_component<Movefalle>();
        if (!falle) return {};
        // Index 1 gives the first sound and every other index the second.
        return index == 1 ? falle->MovefalleSoundObj_1 : falle->MovefalleSoundObj_2;
    };
}
