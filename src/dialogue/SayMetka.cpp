/*
 * Keeps a speech marker's animator in step with the Status of the talker above it. Activete passes
 * the status on and then starts the marker; ActivateAll does this for the whole scene and is
 * hooked in describe to two world events.
 */
#include "dialogue/SayMetka.h"

#include "dialogue/Talker.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "rooms/room_links.h"
#include "world/world_links.h"

engine::Ref<SayMetka> SayMetka::activeSayMetka;

void SayMetka::on_created() {
    anim = object().get_component<engine::Animator>();
}

void SayMetka::Activete() {
    // The status goes in before the trigger, so the state machine already holds the new value when
    // "Start" fires.
    SetStatus();
    if (anim) anim->set_trigger("Start");
}

void SayMetka::ActivateAll() {
    for (engine::Object* o : engine::find_all_with_tag("SayMetka"))
        if (auto* marker = o->get_component<SayMetka>()) marker->Activete();
}

// A Talker two levels up wins over one on the direct parent.
void SayMetka::SetStatus() {
    engine::Object* parent = object().parent();
    engine::Object* grandparent = parent ? parent->parent() : nullptr;
    Talker* talker = grandparent ? grandparent->get_component<Talker>() : nullptr;
    if (!talker && parent) talker = parent->get_component<Talker>();
    if (!talker) {
        engine::log::warning("Speech marker " + object().path() + " has no talker above it; it keeps its look");
        return;
    }
    SetStatus(talker->Status);
}

void SayMetka::SetStatus(int value) {
    if (anim) anim->set_integer("Status", value);
}

void SayMetka::CreateSound() {
    if (StartSayMetkaSoundObj) engine::instantiate(StartSayMetkaSoundObj, engine::Vec3{0, 0, 0}, 0);
}

void SayMetka::describe(engine::ClassBuilder<SayMetka>& c) {
    c.field("StartSayMetkaSoundObj", &SayMetka::StartSayMetkaSoundObj);
    c.class_field("activeSayMetka", &SayMetka::activeSayMetka);
    c.event("Activete", &SayMetka::Activete);
    c.event("CreateSound", &SayMetka::CreateSound);
    // A new grid and the end of a room change show the room's speech markers again.
    world_links().tiles_gathered.push_back(&SayMetka::ActivateAll);
    // Each call of describe adds another entry to both lists, so describing the class twice would
    // start the markers twice per event.
    room_links().transition_ended.push_back(&SayMetka::ActivateAll);
}
