/*
 * Turns a talker's dialogue into a fight and restages its room after a win. describe() hooks
 * StartFight() into the dialogue links. StartFight() remembers the talker in ActiveAttaker, and
 * on_enabled() checks against it when the room returns. AttakerPlatform clears ActiveAttaker, so
 * winning a random fight restages no talker.
 */
#include "fight/Attaker.h"

#include "dialogue/dialogue_links.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "fight/FightSystem.h"
#include "fight/fight_start.h"
#include "music/FonMusic.h"
#include "rooms/Kamera.h"

engine::Ref<Attaker> Attaker::ActiveAttaker;

void Attaker::on_enabled() {
    if (FightSystem::isWin && ActiveAttaker.get() == this) {
        if (dialogue_links().repos) dialogue_links().repos(object());
    }
}

void Attaker::StartFight() {
    engine::Object* fight = FightObj.get();
    if (!fight) {
        // Without a fight the room stays: switching it off would leave the player before a blank screen.
        engine::log::warning("Attaker on \"" + object().path() + "\": no FightObj to start; the dialogue goes on without a fight");
        return;
    }
    fight::leave_room();
    FonMusic::SetStatus(u'P');
    if (engine::Object* camera = Kamera::Obj.get()) camera->set_active(false);
    fight::create_fight(*fight);
    ActiveAttaker = this;
}

void Attaker::describe(engine::ClassBuilder<Attaker>& c) {
    c.field("FightObj", &Attaker::FightObj);
    c.class_field("ActiveAttaker", &Attaker::ActiveAttaker);
    // "[T]" in a dialogue: the talker attacks.
    dialogue_links().start_fight = [](engine::Object& talker) {
        auto* attaker = talker.get_component<Attaker>();
        if (attaker) attaker->StartFight();
        // True means the talker has this behaviour, even when StartFight() turned back for want of
        // a FightObj.
        return attaker != nullptr;
    };
}
