/*
 * Runs the passage between an ordinary space and a thought space in two halves. StartCogiTran
 * records the old space, the new space and the character's facing in class-level fields, creates
 * the circle and brings in the new space at once. EndCogiTran is static and works from those
 * fields alone: it removes the old space, initialises the new character, rebuilds the map and
 * gives control back. PortalNoFlower fills the same space fields, so this one ending serves both
 * kinds of portal.
 */
#include "rooms/Portal.h"

#include <algorithm>

#include "character/ChComponents.h"
#include "character/ChSprite.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "music/FonMusic.h"
#include "rooms/CogiTranCircle.h"
#include "rooms/KeyHole.h"
#include "rooms/PortalNoFlower.h"
#include "rooms/Space.h"
#include "rooms/portal_steps.h"
#include "rooms/room_links.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/arrival_reactions.h"
#include "world/world_links.h"

engine::ObjectRef Portal::ActiveCogiObj;
engine::ObjectRef Portal::OldSpaceObj;
engine::ObjectRef Portal::LetzteNewSpaceObj;
bool Portal::isTransition = false;
bool Portal::kloneUp = false;
bool Portal::kloneRight = false;

using namespace portal_steps;

// A press needs both checks, readiness first, so no remark is asked for while the portal is not
// ready. The arrival reaction asks only for the remark, and the "StartCogiTran" event starts
// directly.
void Portal::on_press() {
    if (ready_to_pass(object()) && CheckOpportunityCogiTran()) StartCogiTran();
}

bool Portal::CheckOpportunityCogiTran() {
    return !remark(object());
}

void Portal::StartCogiTran() {
    engine::Object& self = object();
    // Checked before any state changes: a refusal here leaves control, map and music as they were.
    if (!usable_target(self, NewSpaceObj, CogiTranObj)) return;
    engine::Object& next = *NewSpaceObj;
    const bool intoThought = is_thought_space(next);

    isTransition = true;
    Character::LookTo(self.ref());
    LetzteNewSpaceObj = NewSpaceObj;
    if (engine::Object* ordinary = engine::find_with_tag("Space")) {
        // Saved before anything changes, where the player stands.
        if (ordinary->find_child("Character")) save_game();
        // Set only when the passage starts from an ordinary space, and before the circle is
        // created further down.
        CogiTranCircle::ActiveCogiFonColor = next.get_component<Space>()->FonColor;
    }
    // Must be read before enter brings in the next space, while the space being left is still the
    // one found.
    OldSpaceObj = active_room();
    ActiveCogiObj = self.ref();
    Character::isActive = false;
    // The facing is copied now and handed to bring_in_character at the end, so the new copy of the
    // character looks the same way as the old one.
    kloneUp = Character::isUp;
    kloneRight = Character::isRight;
    freeze_character();
    CogiTranCircle::Increase = intoThought;
    create_circle(self, CogiTranObj, -25);
    Map::ClearMap();

    FonMusic* music = FonMusic::Active();
    const bool thoughtMusic = music && music->object().tag() == "CogiFonMusik";
    if (intoThought) {
        // Into a thought space, the status changes only if thought music is playing and the new
        // space has no music of its own. On the way out, playing thought music alone decides.
        if (!FonMusic::MusikInRoom(&next) && thoughtMusic) music->Status = u'A';
    } else {
        // On the way out the backdrop goes at the start of the passage; on the way in, EndCogiTran
        // turns it on only at the end.
        set_fon(false);
        if (thoughtMusic) music->Status = u'D';
    }

    const engine::Vec2 at = release_character();
    // The key holes are listed before the new space comes in, so those found afterwards can be
    // told apart. With A and B listed before and A, B and C found after, only C is new. A list
    // made after enter would leave nothing new.
    std::vector<engine::ObjectRef> oldKeyHoles;
    for (engine::Object* hole : engine::find_all_with_tag("KeyHole")) oldKeyHoles.push_back(hole->ref());
    enter(next);
    ActivateIsActiveKeyHole(GenerateNewKeyHoles(oldKeyHoles));
    bring_in_character(next, at, kloneUp, kloneRight);
}

std::vector<engine::ObjectRef> Portal::GenerateNewKeyHoles(const std::vector<engine::ObjectRef>& oldKeyHoles) {
    std::vector<engine::ObjectRef> fresh;
    for (engine::Object* hole : engine::find_all_with_tag("KeyHole")) {
        if (std::find(oldKeyHoles.begin(), oldKeyHoles.end(), hole->ref()) == oldKeyHoles.end())
            fresh.push_back(hole->ref());
    }
    return fresh;
}

void Portal::ActivateIsActiveKeyHole(const std::vector<engine::ObjectRef>& KeyHoles) {
    for (const engine::ObjectRef& ref : KeyHoles) {
        engine::Object* hole = ref.get();
        auto* keyHole = hole ? hole->get_component<KeyHole>() : nullptr;
        // Only holes already filled replay their clip; empty ones and objects without a KeyHole
        // are passed over.
        if (!keyHole || !keyHole->isAdded) continue;
        if (auto* a = hole->get_component<engine::Animator>()) a->set_trigger("Add");
    }
}

void Portal::EndCogiTran() {
    engine::Object* next = LetzteNewSpaceObj.get();
    if (next && is_thought_space(*next)) set_fon(true);
    // The old space goes before the new character is initialised; the comparison keeps a space
    // that leads to itself.
    if (engine::Object* old = OldSpaceObj.get(); old && old != next) old->set_active(false);
    // If the new space has no character, only this block is skipped: the map is still updated and
    // control still comes back.
    if (engine::Object* ch = next ? next->find_child("Character") : nullptr; ch && ch->child_count() > 0) {
        engine::Object* components = ch->child(0);
        if (auto* character = ch->get_component<Character>()) character->Init();
        if (auto* poses = components->get_component<ChComponents>()) poses->Init();
        if (auto* a = components->get_component<engine::Animator>()) a->set_enabled(true);
        if (engine::Object* sprite = components->child(0))
            if (auto* s = sprite->get_component<ChSprite>()) s->Init();
    }
    if (engine::Object* mapObject = engine::find_with_tag("Map"))
        if (auto* map = mapObject->get_component<Map>()) Map::MoveMetkaObj = map->moveMetkaObj;
    notify(room_links().transition_ended);
    // The map is brought up to date first, then the character's place in it, and only after that
    // can the player act.
    Map::UpdateMap();
    Character::UpdatePosInMap();
    Character::isActive = true;
    isTransition = false;
    // The no-flower portal's flag ends here too, or the world would wait on a passage for good.
    PortalNoFlower::isTransition = false;
    // Saved only on arrival in an ordinary space, after control has returned and both passage
    // flags are cleared.
    if (engine::find_with_tag("Space")) save_game();
    if (room_links().auto_say) room_links().auto_say();
}

void Portal::describe(engine::ClassBuilder<Portal>& c) {
    c.field("NewSpaceObj", &Portal::NewSpaceObj);
    c.field("CogiTranObj", &Portal::CogiTranObj);
    c.class_field("ActiveCogiObj", &Portal::ActiveCogiObj);
    c.class_field("OldSpaceObj", &Portal::OldSpaceObj);
    c.class_field("LetzteNewSpaceObj", &Portal::LetzteNewSpaceObj);
    c.class_field("isTransition", &Portal::isTransition);
    c.class_field("kloneUp", &Portal::kloneUp);
    c.class_field("kloneRight", &Portal::kloneRight);
    c.event("StartCogiTran", &Portal::StartCogiTran);
    // Reports passages started by this class; PortalNoFlower registers a check for its own flag.
    world_links().transition_checks.push_back([] { return isTransition; });
    arrival_reactions::add<Portal>("Portal", [](Portal& p) {
        if (p.CheckOpportunityCogiTran()) p.StartCogiTran();
    });
}
