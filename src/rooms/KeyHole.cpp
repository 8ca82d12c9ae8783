/*
 * Replays the "Add" clip of a hole that starts out filled, and at the clip's end opens the door if
 * all its holes are filled.
 */
#include "rooms/KeyHole.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "rooms/Door.h"

void KeyHole::on_start() {
    if (!isAdded) return;
    if (auto* a = object().get_component<engine::Animator>()) a->set_trigger("Add");
}

Door* KeyHole::door() const {
    engine::Object* o = &object();
    // Stops at null when there are fewer than four parents, and CheckFillKeyHole then does
    // nothing.
    for (int i = 0; i < 4 && o; ++i) o = o->parent();
    return o ? o->get_component<Door>() : nullptr;
}

void KeyHole::CheckFillKeyHole() {
    Door* d = door();
    if (!d) return;
    // Doors open only while the character is in an ordinary room, not in a thought space.
    if (engine::find_with_tag("Space") && d->CheckFillAllKeyHole()) d->Open();
}

void KeyHole::describe(engine::ClassBuilder<KeyHole>& c) {
    c.field("isAdded", &KeyHole::isAdded);
    c.field("NeededKey", &KeyHole::NeededKey);
    c.event("CheckFillKeyHole", &KeyHole::CheckFillKeyHole);
}
