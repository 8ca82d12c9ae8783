/*
 * Closes the information panel by clearing "isInfo" on the grandparent's animator, found once at
 * start. A press adds the click sound, while Event called by itself closes silently.
 */
#include "menus/CloseInfoButton.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

void CloseInfoButton::on_start() {
    engine::Object* parent = object().parent();
    engine::Object* grandparent = parent ? parent->parent() : nullptr;
    anim = grandparent ? grandparent->get_component<engine::Animator>() : nullptr;
}

void CloseInfoButton::on_press() {
    if (ClickSoundObj) engine::instantiate(ClickSoundObj);
    Event();
}

void CloseInfoButton::Event() {
    if (anim) anim->set_bool("isInfo", false);
}

void CloseInfoButton::describe(engine::ClassBuilder<CloseInfoButton>& c) {
    c.field("ClickSoundObj", &CloseInfoButton::ClickSoundObj);
}
