/*
 * Runs the panel from opening to closing. StartFocus makes it accept taps, a tap sets Look to
 * false and plays the closing sound, and the EndLook event hides the panel and restarts the
 * puzzle.
 */
#include "puzzles/LookObj_Puzzle_2.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "puzzles/Puzzle_2.h"
#include "world/Character.h"
#include "world/Looker.h"

bool LookObj_Puzzle_2::isFocus = false;

void LookObj_Puzzle_2::on_press() {
    if (!isFocus) return;
    // Cleared before the animation starts, so a second tap does not play the closing sound again.
    isFocus = false;
    if (auto* a = object().get_component<engine::Animator>()) a->set_bool("Look", false);
    engine::Object* parent = object().parent();
    Looker* looker = parent ? parent->get_component<Looker>() : nullptr;
    if (looker && looker->LookEndStartSoundObj) engine::instantiate(looker->LookEndStartSoundObj);
}

void LookObj_Puzzle_2::StartFocus() {
    isFocus = true;
}

void LookObj_Puzzle_2::EndLook() {
    Character::isActive = true;
    // A right answer closes the panel by itself, while it is still open for taps.
    isFocus = false;
    object().set_active(false);
    // Restarting on every close means that the next look does not carry on from this one.
    Puzzle_2::Restart();
}

void LookObj_Puzzle_2::describe(engine::ClassBuilder<LookObj_Puzzle_2>& c) {
    c.class_field("isFocus", &LookObj_Puzzle_2::isFocus);
    c.event("StartFocus", &LookObj_Puzzle_2::StartFocus);
    c.event("EndLook", &LookObj_Puzzle_2::EndLook);
}
