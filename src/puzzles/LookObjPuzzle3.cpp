/*
 * Closes the close-up in stages. The StartFocus event opens it for taps, a tap then hides the
 * symbol and sets Look to false, and the EndLook event lets the character act again.
 */
#include "puzzles/LookObjPuzzle3.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "puzzles/BlickSumbol.h"
#include "world/Character.h"
#include "world/Looker.h"

bool LookObjPuzzle3::isFocus = false;

void LookObjPuzzle3::on_press() {
    if (!isFocus) return;
    // Cleared at once, so further taps during the closing animation do not fire the trigger and
    // sound again.
    isFocus = false;
    if (BlickSumbol::anim) BlickSumbol::anim->set_trigger("Disappearance");
    if (auto* a = object().get_component<engine::Animator>()) a->set_bool("Look", false);
    engine::Object* parent = object().parent();
    Looker* looker = parent ? parent->get_component<Looker>() : nullptr;
    if (looker && looker->LookEndStartSoundObj) engine::instantiate(looker->LookEndStartSoundObj);
}

void LookObjPuzzle3::StartFocus() {
    isFocus = true;
}

// Control returns here and not in on_press, so the character stays inactive until the event
// arrives.
void LookObjPuzzle3::EndLook() {
    Character::isActive = true;
}

void LookObjPuzzle3::describe(engine::ClassBuilder<LookObjPuzzle3>& c) {
    c.field("BlickSumbolObj", &LookObjPuzzle3::BlickSumbolObj);
    c.class_field("isFocus", &LookObjPuzzle3::isFocus);
    c.event("StartFocus", &LookObjPuzzle3::StartFocus);
    c.event("EndLook", &LookObjPuzzle3::EndLook);
}
