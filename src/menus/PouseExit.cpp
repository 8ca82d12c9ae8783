/*
 * Finds the pause and inventory animators by their place in the hierarchy at start, and on a press
 * restarts time and lowers their flags.
 */
#include "menus/PouseExit.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

engine::Ref<engine::Animator> PouseExit::pouseButtonAnim;
engine::Ref<engine::Animator> PouseExit::inventarButtonAnim;

// Expects to sit directly under the pause button, with "InventarButton" beside that button. A
// missing link leaves a null animator, which on_press skips.
void PouseExit::on_start() {
    engine::Object* parent = object().parent();
    pouseButtonAnim = parent ? parent->get_component<engine::Animator>() : nullptr;
    engine::Object* grandparent = parent ? parent->parent() : nullptr;
    engine::Object* inventory = grandparent ? grandparent->find_child("InventarButton") : nullptr;
    inventarButtonAnim = inventory ? inventory->get_component<engine::Animator>() : nullptr;
}

void PouseExit::on_press() {
    engine::time::set_scale(1);
    // PouseButton::paused() reads this flag.
    if (pouseButtonAnim) pouseButtonAnim->set_bool("Down", false);
    if (inventarButtonAnim) inventarButtonAnim->set_bool("Sleep", false);
}

void PouseExit::describe(engine::ClassBuilder<PouseExit>& c) {
    c.class_field("pouseButtonAnim", &PouseExit::pouseButtonAnim);
    c.class_field("inventarButtonAnim", &PouseExit::inventarButtonAnim);
}
