/*
 * Starts a passage like Portal's, but also carries looping sounds along and does not replay filled
 * key holes. It has its own passage flag and facing, yet stores the old space, the new space and
 * the active portal in Portal's class-level fields. Portal::EndCogiTran reads these to finish the
 * passage, and clears this class's flag as well.
 */
#include "rooms/PortalNoFlower.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "music/FonMusic.h"
#include "rooms/CogiTranCircle.h"
#include "rooms/Portal.h"
#include "rooms/Space.h"
#include "rooms/portal_steps.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/arrival_reactions.h"
#include "world/world_links.h"

bool PortalNoFlower::isTransition = false;
bool PortalNoFlower::kloneUp = false;
bool PortalNoFlower::kloneRight = false;

using namespace portal_steps;

void PortalNoFlower::on_press() {
    if (ready_to_pass(object()) && CheckOpportunityCogiTran()) StartCogiTran();
}

bool PortalNoFlower::CheckOpportunityCogiTran() {
    return !remark(object());
}

void PortalNoFlower::StartCogiTran() {
    engine::Object& self = object();
    // Nothing has been moved or stored yet, so an unusable target leaves the sounds and the
    // character alone.
    if (!usable_target(self, NewSpaceObj, CogiTranObj)) return;
    engine::Object& next = *NewSpaceObj;
    const bool intoThought = is_thought_space(next);

    Character::LookTo(self.ref());
    // The looping sounds go along into the new space.
    engine::Object* carrier = ParentForTranslate.get();
    // References whose object no longer exists are skipped. The move comes before the passage
    // itself, so the sounds no longer depend on the old space when that is switched off.
    for (const engine::ObjectRef& ref : TranstaledLoopSound) {
        if (engine::Object* sound = ref.get()) sound->set_parent(carrier, true);
    }
    // Written to Portal's field because EndCogiTran looks there for the space to set up; without
    // it the ending would work on the target of an earlier passage.
    Portal::LetzteNewSpaceObj = NewSpaceObj;
    if (engine::Object* ordinary = engine::find_with_tag("Space")) {
        if (ordinary->find_child("Character")) save_game();
        CogiTranCircle::ActiveCogiFonColor = next.get_component<Space>()->FonColor;
    }
    Portal::OldSpaceObj = active_room();
    Portal::ActiveCogiObj = self.ref();
    isTransition = true;
    Character::isActive = false;
    // Kept until the new character is brought in below, which gets the old one's facing from these
    // two fields.
    kloneUp = Character::isUp;
    kloneRight = Character::isRight;
    freeze_character();
    CogiTranCircle::Increase = intoThought;
    create_circle(self, CogiTranObj, -15);
    Map::ClearMap();

    FonMusic* music = FonMusic::Active();
    const bool thoughtMusic = music && music->object().tag() == "CogiFonMusik";
    // Unlike Portal, this does not look for music in the new space: on the way into a thought
    // space, playing thought music gets the status in every case.
    if (next.tag() == "Space") {
        set_fon(false);
        if (thoughtMusic) music->Status = u'D';
    } else if (thoughtMusic) {
        music->Status = u'A';
    }

    // The old character is released before the new space comes in, and the position returned is
    // passed on to place its successor.
    const engine::Vec2 at = release_character();
    enter(next);
    bring_in_character(next, at, kloneUp, kloneRight);
}

void PortalNoFlower::describe(engine::ClassBuilder<PortalNoFlower>& c) {
    c.field("NewSpaceObj", &PortalNoFlower::NewSpaceObj);
    c.field("CogiTranObj", &PortalNoFlower::CogiTranObj);
    c.field("TranstaledLoopSound", &PortalNoFlower::TranstaledLoopSound);
    c.field("ParentForTranslate", &PortalNoFlower::ParentForTranslate);
    c.class_field("isTransition", &PortalNoFlower::isTransition);
    c.class_field("kloneUp", &PortalNoFlower::kloneUp);
    c.class_field("kloneRight", &PortalNoFlower::kloneRight);
    c.event("StartCogiTran", &PortalNoFlower::StartCogiTran);
    // A separate check is needed because this passage never raises Portal's flag.
    world_links().transition_checks.push_back([] { return isTransition; });
    // Tried after Portal's, for a portal object without one; started without the remark check.
    arrival_reactions::add<PortalNoFlower>("Portal", &PortalNoFlower::StartCogiTran);
}
