/*
 * Raises "isInfo" on the linked menu's animator, the flag name MainMenu::Back tests and clears.
 */
#include "menus/InfoButton.h"

void InfoButton::Event() {
    if (anim) anim->set_bool("isDown", false);
    // With no menu linked, the button still lifts but nothing opens.
    if (EventObjs.empty()) return;
    if (engine::Animator* menu = press_release::animator_of(EventObjs[0])) menu->set_bool("isInfo", true);
}

void InfoButton::describe(engine::ClassBuilder<InfoButton>& c) {
    c.field("isDown", &InfoButton::isDown);
    c.field("isEnter", &InfoButton::isEnter);
    c.field("ButtonClickSoundObj", &InfoButton::ButtonClickSoundObj);
    c.field("EventObjs", &InfoButton::EventObjs);
}
