#include "story/Bed.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/draw/sprite_renderer.h"
#include "rooms/room_links.h"
#include "world/world_links.h"
#include "world/Character.h"

void Bed::on_start() {
    // No character yet: the day has just begun and Vera is still in bed.
    if (Character::activeCharacter) return;
    if (auto* a = object().get_component<engine::Animator>()) a->set_trigger("Awake");
}

void Bed::SetStartAwakeFrame() {
    auto* r = object().get_component<engine::SpriteRenderer>();
    if (r && !BedSprites.empty()) r->sprite = BedSprites[0];
}

void Bed::SetNextAwakeFrame() {
    auto* r = object().get_component<engine::SpriteRenderer>();
    if (!r) return;
    // A sprite that is not a bed frame counts as position -1, so frame 0 follows it.
    std::size_t next = 0;
    for (std::size_t i = 0; i < BedSprites.size(); ++i) {
        if (BedSprites[i] == r->sprite) {
            next = i + 1;
            break;
        }
    }
    if (next < BedSprites.size()) r->sprite = BedSprites[next];
}

void Bed::EndAwake() {
    // The inventory and pause buttons come on, each where it is set.
    notify(room_links().buttons_show);
}

void Bed::describe(engine::ClassBuilder<Bed>& c) {
    c.field("BedSprites", &Bed::BedSprites);
    c.event("SetStartAwakeFrame", &Bed::SetStartAwakeFrame);
    c.event("SetNextAwakeFrame", &Bed::SetNextAwakeFrame);
    c.event("EndAwake", &Bed::EndAwake);
}
