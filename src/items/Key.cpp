#include "items/Key.h"

#include "character/ChSprite.h"
#include "dialogue/Brancher.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "music/FonMusic.h"
#include "staging/Reposer.h"
#include "engine/draw/sprite_renderer.h"
#include "items/Inventar.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/arrival_reactions.h"

void Key::on_press() {
    if (!Character::isActive) return;
    if (!Character::СontiguousLocation(object_ref())) {
        Map::MoveTo(object_ref());
        return;
    }
    // Only a character standing still takes it; the player taps again once she stops.
    engine::Object* sprite = ChSprite::Obj.get();
    if (!sprite || sprite->local_position().x == 0) Add();
}

void Key::Add() {
    engine::Object& self = object();
    if (KeySound) engine::instantiate(KeySound, engine::Vec3{0, 0, 0}, 0.0f);
    FonMusic::SetStatus(u'F');
    Character::LookTo(self.ref());
    if (Character::anim) Character::anim->set_trigger("Get");
    engine::Object* picture = self.find_child("KeySprite");
    auto* r = picture ? picture->get_component<engine::SpriteRenderer>() : nullptr;
    if (r) Inventar::Add(r->sprite);
    // The story may move on with the key: the room is restaged and its dialogue branches switch
    // (before the key is gone, since a destroyed object's behaviours are no longer found).
    Brancher* brancher = self.get_component<Brancher>();
    if (auto* reposer = self.get_component<Reposer>()) reposer->Repos(0);
    if (brancher) brancher->Rebranch();
    engine::destroy(&self);
}

void Key::describe(engine::ClassBuilder<Key>& c) {
    c.field("KeySound", &Key::KeySound);
    arrival_reactions::add<Key>("Key", &Key::Add);
}
