#include "items/Key.h"

#include "world/arrival_reactions.h"

void Key::Add() {}

void Key::describe(engine::ClassBuilder<Key>& c) {
    c.field("KeySound", &Key::KeySound);
    arrival_reactions::add<Key>("Key", &Key::Add);
}
