/*
 * Clears away a lost fight when the EndDie event arrives, then plays "Revitalization" on the room
 * camera.
 */
#include "fight/PlayerHP.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "fight/FightSystem.h"
#include "rooms/Kamera.h"

void PlayerHP::EndDie() {
    engine::log::info("Das ist End");
    if (FightSystem* fight = FightSystem::ActiveFightSystem.get()) engine::destroy(&fight->object());
    // Attaker and AttakerPlatform switch this camera off when they start a fight.
    if (engine::Object* camera = Kamera::Obj.get()) camera->set_active(true);
    if (engine::Animator* a = Kamera::anim.get()) a->set_trigger("Revitalization");
}

void PlayerHP::describe(engine::ClassBuilder<PlayerHP>& c) {
    c.event("EndDie", &PlayerHP::EndDie);
}
