/*
 * Sets up a day when its root is created and then serves the calls of the day's animation.
 * on_created publishes the day and its animator in statics that other code reads, and then either
 * saves or, if isLoaded is set, brings back the saved room. The animation events later create
 * objects, give the character control and carry a room change through.
 */
#include "story/Day.h"

#include <string>

#include "dialogue/SayMetka.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/key_value_store.h"
#include "rooms/Kamera.h"
#include "rooms/room_links.h"
#include "world/world_links.h"
#include "story/SaveManager.h"
#include "story/SaveStar.h"
#include "world/Character.h"
#include "world/Map.h"

bool Day::isLoaded = false;
engine::Ref<engine::Animator> Day::anim;
engine::Ref<Day> Day::ActiveDay;

void Day::on_created() {
    engine::log::info("Day Awake");
    engine::Object& self = object();
    ActiveDay = this;
    anim = engine::Ref<engine::Animator>(self.ref());
    std::string name = self.name();
    // A copy named "Day_2(Clone)" becomes "Day_2"; 7 is the length of the suffix. Loader and
    // DaySystem read the day number from the end of a name, where the suffix would hide it.
    if (std::size_t at = name.find("(Clone)"); at != std::string::npos) {
        name.erase(at, 7);
        self.set_name(name);
    }
    if (!isLoaded) {
        SaveManager::Save();
        return;
    }
    engine::log::info("LoadRoom");
    // The flag is used up here, so the next day created in this run counts as new and saves.
    isLoaded = false;

    std::string roomName = engine::store().get_string("SavedRoomName");
    engine::Object* room = nullptr;
    // Child 0 is the camera, so the search begins at 1; it ends at the first child with the saved
    // name.
    for (std::size_t i = 1; i < self.child_count() && !room; ++i) {
        if (self.child(i)->name() == roomName) room = self.child(i);
    }
    if (!room) {
        // A day with no room shown cannot be played; its starting room is.
        engine::log::warning("Day " + name + ": the key \"SavedRoomName\" names \"" + roomName +
                             "\", which is not a room of this day; the day starts in its first room");
        return;
    }
    // The room shown so far is hidden before the saved one is shown. If both are the same room,
    // the later set_active(true) turns it on again; the other order would leave it hidden.
    if (engine::Object* ordinary = engine::find_with_tag("Space")) {
        ordinary->set_active(false);
    } else if (engine::Object* thought = engine::find_with_tag("CogiSpace")) {
        thought->set_active(false);
    }
    room->set_active(true);
    // In a continued day the star starts out as already used, both in its animator and in its
    // component.
    if (engine::Object* star = engine::find_with_tag("SaveStar")) {
        if (auto* a = star->get_component<engine::Animator>()) a->set_bool("Saved", true);
        if (auto* s = star->get_component<SaveStar>()) s->Saved = true;
    }
    if (engine::Object* fon = self.find_child("Camera/Fon")) fon->set_active(room->tag() == "CogiSpace");
}

void Day::InstantiateEventObj(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= EventObjects.size() || !EventObjects[index]) {
        engine::log::warning("Day " + object().name() + ": no event object at index " + std::to_string(index));
        return;
    }
    // The copy takes the template's own position and rotation, unlike the copies made by Creator,
    // which default to the origin.
    engine::Object* tpl = EventObjects[index].get();
    engine::instantiate(tpl, tpl->position(), tpl->rotation());
}

void Day::ActivateCharacter() {
    bool sleep = false;
    notify(room_links().buttons_sleep, sleep);
    // Not while a talker that spoke up by itself is still talking: its end gives control back.
    Character::isActive = !engine::find_with_tag("SayPanel");
}

void Day::RoomTransition() {
    Kamera::RoomTransition();
}

// Clears the flag that story_transition raises. The day's clip calls this after RoomTransition, so
// that the map is updated for the room now shown.
void Day::EndRoomTransition() {
    Kamera::isTransition = false;
    Map::UpdateMap();
    SayMetka::ActivateAll();
}

void Day::describe(engine::ClassBuilder<Day>& c) {
    c.field("EventObjects", &Day::EventObjects);
    c.class_field("isLoaded", &Day::isLoaded);
    c.class_field("anim", &Day::anim);
    c.class_field("ActiveDay", &Day::ActiveDay);
    c.event("InstantiateEventObj", &Day::InstantiateEventObj);
    c.event("ActivateCharacter", &Day::ActivateCharacter);
    c.event("RoomTransition", &Day::RoomTransition);
    c.event("EndRoomTransition", &Day::EndRoomTransition);
}
