/*
 * Publishes its animator for the other puzzle classes to trigger, and passes its animation's
 * request for a new symbol up to Puzzle_3.
 */
#include "puzzles/BlickSumbol.h"

#include "engine/core/object.h"
#include "puzzles/Puzzle_3.h"

// One reference for the whole program: the symbol started last replaces it, and users must check
// it for null.
engine::Ref<engine::Animator> BlickSumbol::anim;

void BlickSumbol::on_start() {
    anim = object().get_component<engine::Animator>();
}

void BlickSumbol::StartAppearance() {
    // The puzzle object is three levels up: PuzzleImage, LookObj, then it.
    engine::Object* o = &object();
    for (int i = 0; i < 3 && o; ++i) o = o->parent();
    if (!o) return;
    if (auto* puzzle = o->get_component<Puzzle_3>()) puzzle->UpdateBlickSprite();
}

void BlickSumbol::describe(engine::ClassBuilder<BlickSumbol>& c) {
    c.class_field("anim", &BlickSumbol::anim);
    c.event("StartAppearance", &BlickSumbol::StartAppearance);
}
