/*
 * Closes the inventory panel by clearing the flags that InventarButton sets on press. Both
 * animators are found from the tree at start: the parent is the inventory button, and the parent's
 * parent holds "PouseButton".
 */
#include "items/InventarExit.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

engine::Ref<engine::Animator> InventarExit::inventarButtonAnim;
engine::Ref<engine::Animator> InventarExit::pouseButtonAnim;

void InventarExit::on_start() {
    engine::Object* button = object().parent();
    inventarButtonAnim = button ? engine::Ref<engine::Animator>(button->ref()) : nullptr;
    engine::Object* canvas = button ? button->parent() : nullptr;
    engine::Object* pause = canvas ? canvas->find_child("PouseButton") : nullptr;
    pouseButtonAnim = pause ? engine::Ref<engine::Animator>(pause->ref()) : nullptr;
}

void InventarExit::on_press() {
    // Each animator is tested on its own, so a missing pause button does not keep the panel open.
    if (inventarButtonAnim) inventarButtonAnim->set_bool("Down", false);
    if (pouseButtonAnim) pouseButtonAnim->set_bool("Sleep", false);
}

void InventarExit::describe(engine::ClassBuilder<InventarExit>& c) {
    c.class_field("inventarButtonAnim", &InventarExit::inventarButtonAnim);
    c.class_field("pouseButtonAnim", &InventarExit::pouseButtonAnim);
}
