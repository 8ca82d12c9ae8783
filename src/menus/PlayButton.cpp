/*
 * Resumes from the pause panel by restarting time, then lowering the pause button's "Down" and the
 * inventory button's "Sleep".
 */
#include "menus/PlayButton.h"

#include "engine/core/time.h"

void PlayButton::Event() {
    if (anim) anim->set_bool("isDown", false);
    engine::time::set_scale(1);
    // Character::isActive is not restored here; PouseButton::ToNormal does that.
    if (!EventObjs.empty()) {
        if (engine::Animator* pause = press_release::animator_of(EventObjs[0])) pause->set_bool("Down", false);
    }
    if (EventObjs.size() > 1) {
        if (engine::Animator* inventory = press_release::animator_of(EventObjs[1])) inventory->set_bool("Sleep", false);
    }
}

void PlayButton::describe(engine::ClassBuilder<PlayButton>& c) {
    c.field("ButtonClickSoundObj", &PlayButton::ButtonClickSoundObj);
    c.field("EventObjs", &PlayButton::EventObjs);
    c.field("isDown", &PlayButton::isDown);
    c.field("isEnter", &PlayButton::isEnter);
}
