/*
 * Runs the big door in two stages: the first Event unlocks it and takes the key, and a later one
 * sends the character through. A tap calls Event directly when the character is already in place,
 * and otherwise asks Map for a walk. Event is also registered as an arrival reaction, so the same
 * two stages serve a character who gets there on foot. The passage itself is handed to Kamera
 * through its static fields.
 */
#include "rooms/BigDoor.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "rooms/Kamera.h"
#include "rooms/room_links.h"
#include "world/world_links.h"
#include "world/arrival_reactions.h"
#include "world/Character.h"
#include "world/Map.h"

namespace {

// An empty day reference or a day without an animator is simply skipped.
void set_day_trigger(engine::ObjectRef day, const char* trigger) {
    engine::Object* o = day.get();
    if (auto* a = o ? o->get_component<engine::Animator>() : nullptr) a->set_trigger(trigger);
}

}  // namespace

void BigDoor::on_press() {
    // No test of isActive here: the walk request has its own.
    if (Character::СontiguousLocation(object_ref())) {
        Event();
    } else {
        Map::MoveTo(object_ref());
    }
}

void BigDoor::Event() {
    // Unlocking and passing never happen in the same call, as isOpen is set only after this test.
    if (isOpen) {
        GoToDoor();
        return;
    }
    isOpen = true;
    // The story hands the key over here whether or not it is carried.
    room_links().remove(NeededKey);
    bool sleep = true;
    notify(room_links().buttons_sleep, sleep);
    // The character stays inactive when Event returns; nothing in this class sets the flag back.
    Character::isActive = false;
    if (Character::anim) Character::anim->set_trigger("Get");
    set_day_trigger(DayObl, "Shake");
    // The hook is optional and is called only if one has been set.
    if (room_links().rebranch) room_links().rebranch(object());
}

void BigDoor::GoToDoor() {
    set_day_trigger(DayObl, "GoToBigDoor");
    Character::LookTo(object_ref());
    // The destination is filled in first and isTransition set last, so a reader of that flag finds
    // the values of this door and not those of an earlier passage.
    Kamera::NewChPosObj = NewCharacterPosObj;
    Kamera::NextRoom = NextRoom;
    Kamera::CustomPlayerRichtung = CustomPlayerRichtung;
    Character::isActive = false;
    Kamera::isTransition = true;
}

void BigDoor::describe(engine::ClassBuilder<BigDoor>& c) {
    c.field("DayObl", &BigDoor::DayObl);
    c.field("NeededKey", &BigDoor::NeededKey);
    c.field("NextRoom", &BigDoor::NextRoom);
    c.field("NewCharacterPosObj", &BigDoor::NewCharacterPosObj);
    c.field("CustomPlayerRichtung", &BigDoor::CustomPlayerRichtung);
    c.field("isOpen", &BigDoor::isOpen);
    // Tried after Door's, for a door object without one.
    arrival_reactions::add<BigDoor>("Door", &BigDoor::Event);
    arrival_reactions::add<BigDoor>("Untagger", &BigDoor::Event);
}
