/*
 * Shows the information panel through its animator's "Visible" flag, then hides the pause panel's
 * buttons through pause_panel.
 */
#include "menus/PouseInfoButton.h"

#include "menus/pause_panel.h"

void PouseInfoButton::Event() {
    if (anim) anim->set_bool("isDown", false);
    if (!EventObjs.empty()) {
        if (engine::Animator* info = press_release::animator_of(EventObjs[0])) info->set_bool("Visible", true);
    }
    // Item 1 is optional: without it the information panel still opens, and the buttons stay as
    // they were.
    if (EventObjs.size() > 1) pause_panel::show_buttons(EventObjs[1].get(), false);
}

void PouseInfoButton::describe(engine::ClassBuilder<PouseInfoButton>& c) {
    c.field("isDown", &PouseInfoButton::isDown);
    c.field("isEnter", &PouseInfoButton::isEnter);
    c.field("ButtonClickSoundObj", &PouseInfoButton::ButtonClickSoundObj);
    c.field("EventObjs", &PouseInfoButton::EventObjs);
}
