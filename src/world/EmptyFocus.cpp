/*
 * A press turns an active character towards the object if she is next to it, and otherwise walks
 * her there.
 */
#include "world/EmptyFocus.h"

#include "engine/core/object.h"
#include "world/Character.h"
#include "world/Map.h"

void EmptyFocus::on_press() {
    if (!Character::isActive) return;
    if (Character::СontiguousLocation(object().ref())) {
        Character::LookTo(object().ref());
    } else {
        Map::MoveTo(object().ref());
    }
}

void EmptyFocus::describe(engine::ClassBuilder<EmptyFocus>&) {}
