/*
 * Closes a close-up in stages: the StartFocus event lets a tap through, the tap turns the
 * animator's "Look" off, and the EndLook event frees the character and hides the picture.
 */
#include "world/LookObj.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/Character.h"
#include "world/Looker.h"

bool LookObj::isFocus = false;

void LookObj::on_press() {
    if (!isFocus) return;
    // Cleared first, so a second tap does not repeat the sound while the picture closes.
    isFocus = false;
    if (auto* anim = object().get_component<engine::Animator>()) anim->set_bool("Look", false);
    engine::Object* parent = object().parent();
    Looker* looker = parent ? parent->get_component<Looker>() : nullptr;
    if (looker && looker->LookEndStartSoundObj) engine::instantiate(looker->LookEndStartSoundObj);
}

void LookObj::StartFocus() {
    isFocus = true;
}

void LookObj::EndLook() {
    Character::isActive = true;
    object().set_active(false);
}

void LookObj::describe(engine::ClassBuilder<LookObj>& c) {
    c.class_field("isFocus", &LookObj::isFocus);
    c.event("StartFocus", &LookObj::StartFocus);
    c.event("EndLook", &LookObj::EndLook);
}
