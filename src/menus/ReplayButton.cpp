#include "menus/ReplayButton.h"

#include "menus/ask_question.h"

void ReplayButton::Event() {
    const std::string* text = ask_question::text_for_language(QwestionTextRU, QwestionTextEN, true);
    // The save is wiped by the panel's yes, not here, so that a "no" loses nothing.
    if (anim) anim->set_bool("isDown", false);
    ask_question::ask(object(), QwestionPanelObj, text, QwestionIndex);
}

void ReplayButton::describe(engine::ClassBuilder<ReplayButton>& c) {
    c.field("isDown", &ReplayButton::isDown);
    c.field("isEnter", &ReplayButton::isEnter);
    c.field("ButtonClickSoundObj", &ReplayButton::ButtonClickSoundObj);
    c.field("QwestionPanelObj", &ReplayButton::QwestionPanelObj);
    c.field("QwestionTextRU", &ReplayButton::QwestionTextRU);
    c.field("QwestionTextEN", &ReplayButton::QwestionTextEN);
    c.field("QwestionIndex", &ReplayButton::QwestionIndex);
}
