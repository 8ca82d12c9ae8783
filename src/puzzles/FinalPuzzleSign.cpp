/*
 * Forwards a tap to the parent's animator, and does nothing without a parent or animator.
 */
#include "puzzles/FinalPuzzleSign.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"

void FinalPuzzleSign::on_press() {
    engine::Object* parent = object().parent();
    if (!parent) return;
    if (auto* a = parent->get_component<engine::Animator>()) a->set_trigger("Add");
}
