#include "items/Key.h"

void Key::Add() {}

void Key::describe(engine::ClassBuilder<Key>& c) {
    c.field("KeySound", &Key::KeySound);
}
