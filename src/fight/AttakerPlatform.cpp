/*
 * Rolls for a random fight when the player's sprite enters the platform, and stages that fight.
 * on_trigger_enter() filters the contact and makes the roll; Attak() picks the arena, clears the
 * walking state and swaps the room for the fight. LetzteAttakerPlatform is shared by all platforms
 * and names the one that attacked last.
 */
#include "fight/AttakerPlatform.h"

#include <sstream>

#include "character/ChSprite.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/random.h"
#include "fight/Attaker.h"
#include "fight/fight_start.h"
#include "music/FonMusic.h"
#include "rooms/Kamera.h"
#include "world/Character.h"
#include "world/Map.h"

engine::ObjectRef AttakerPlatform::LetzteAttakerPlatform;

void AttakerPlatform::on_trigger_enter(const engine::Contact& contact) {
    // The platform that attacked last stays quiet, so coming back to it after a win starts
    // nothing. Another platform's attack or FightSystem::Die() lifts this.
    if (!Character::isActive || LetzteAttakerPlatform == object_ref() || contact.tag != "PlayerSprite") return;
    const float r = engine::random::range(0.0f, 1.0f);
    std::ostringstream line;
    line << "r = " << r;
    engine::log::info(line.str());
    // With Opportunity 0.25 a roll of 0.2 starts a fight and 0.3 does not.
    if (r <= Opportunity) Attak();
}

void AttakerPlatform::Attak() {
    // The fight is chosen first: a platform without one must not switch the room off and leave nothing.
    const int i = engine::random::range(0, static_cast<int>(FightArens.size()));
    engine::Object* chosen = FightArens.empty() ? nullptr : FightArens[static_cast<std::size_t>(i)].get();
    if (!chosen) {
        engine::log::warning("AttakerPlatform on \"" + object().path() + "\": FightArens holds no fight at " +
                             std::to_string(i) + "; no fight starts");
        return;
    }
    if (engine::Object* sprite = ChSprite::tran.get()) sprite->set_local_position({0, 0, -10});
    Character::Way = std::string();
    Map::Focus = nullptr;
    // Otherwise a win here would make the last talker restage its room in Attaker::on_enabled().
    Attaker::ActiveAttaker = nullptr;
    LetzteAttakerPlatform = object_ref();
    fight::leave_room();
    if (engine::Object* camera = Kamera::Obj.get()) camera->set_active(false);
    FonMusic::SetStatus(u'P');
    fight::create_fight(*chosen);
}

void AttakerPlatform::describe(engine::ClassBuilder<AttakerPlatform>& c) {
    c.field("FightArens", &AttakerPlatform::FightArens);
    c.field("Opportunity", &AttakerPlatform::Opportunity);
    c.class_field("LetzteAttakerPlatform", &AttakerPlatform::LetzteAttakerPlatform);
}
