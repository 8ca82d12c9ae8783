#include "world/Platform.h"

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/reflect/registry.h"
#include "world/Character.h"
#include "world/Climber.h"
#include "world/Map.h"
#include "world/tappable.h"
#include "world/world_links.h"

engine::ObjectRef Platform::LetztePlatform;

namespace {

bool same_cell(engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 d = a - b;
    return d.sqr_length() < 1e-10f;
}

// Plans a way to FinalPosInMap and starts it; a step under way finishes first.
void walk_unless_there(engine::Vec2 cell) {
    if (Climber::ClimbUnderWay()) return;
    if (!same_cell(cell, Character::PosInMap)) {
        Character::Way = Map::GetNewWay();
        Character::Move();
    } else {
        Character::Way = std::string();
    }
}

void tap_thing(engine::Object& thing) {
    std::vector<engine::Behaviour*> answers;
    for (const auto& c : thing.components())
        if (c->class_info().takes_taps) answers.push_back(c.get());
    const engine::ObjectRef alive = thing.ref();
    for (engine::Behaviour* b : answers) {
        if (!alive || b->destroyed() || !b->active_and_enabled()) continue;
        b->on_press();
        if (alive && !b->destroyed() && b->active_and_enabled()) b->on_release();
    }
}

}  // namespace

void Platform::Event() {
    if (!Character::isActive || !Character::activeCharacter || Climber::ClimbUnderWay()) return;
    engine::Object& tile = object();
    if (engine::Object* thing = tappable_thing_on(tile)) {
        // The pot or the talker standing here takes the tap, as if its own picture had been hit.
        tap_thing(*thing);
        return;
    }
    engine::Object* centre = tile.find_child("CustomCenter");
    Map::CreateMetka(centre ? centre->ref() : tile.ref());
    Map::Focus = tile.ref();
    CheckNewPurpose();
}

void Platform::CheckNewPurpose() {
    Character::FinalPosInMap = Map::IndexInMap(object().local_position().xy());
    // The grid is in room units: the tile's world position would be off by wherever the room stands,
    // and in a room away from the origin a far tile could pass for the character's own.
    engine::Vec2 cell = Character::FinalPosInMap;
    walk_unless_there({std::nearbyint(cell.x), std::nearbyint(cell.y)});
}

void Platform::CheckNewPurpose(engine::Vec2 PlatformPos) {
    Character::FinalPosInMap = PlatformPos;
    walk_unless_there(PlatformPos);
}

void Platform::on_trigger_enter(const engine::Contact& col) {
    if (col.tag == "Player") {
        engine::Object& tile = object();
        // Every tile stepped on: the blood marks lie on it, and a plain tile must not leave them under a
        // centred tile of some other room.
        LetztePlatform = tile.ref();
        if (engine::Object* centre = tile.find_child("CustomCenter")) {
            bool settled = Character::PlatformUpdate;
            Character::SetMoveCenter(centre->ref());
            // The first centre after the character's initialisation also gives it its depth.
            if (!settled && Character::tran) Character::tran->set_position(centre->position());
        } else if (Character::isActive) {
            Character::SetMoveCenter(tile.ref());
        }
    }
    Character::PlatformUpdate = true;
}

void Platform::CreateFalleSound(int index) {
    if (index != 1 && index != 2) return;
    engine::Object* falle = object().find_child("Falle");
    if (!falle || !world_links().trap_sound) return;
    engine::ObjectRef sound = world_links().trap_sound(*falle, index);
    if (sound) engine::instantiate(sound, {0, 0, 0}, 0.0f);
}

void Platform::describe(engine::ClassBuilder<Platform>& c) {
    c.field("Step_1", &Platform::Step_1);
    c.field("Step_2", &Platform::Step_2);
    c.field("Step_3", &Platform::Step_3);
    c.field("Step_4", &Platform::Step_4);
    c.class_field("LetztePlatform", &Platform::LetztePlatform);
    c.event("CreateFalleSound", &Platform::CreateFalleSound);
}
