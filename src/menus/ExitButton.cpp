/*
 * Turns a finished press into the exit question, with the text chosen by stored language; quitting
 * waits for the panel's answer.
 */
#include "menus/ExitButton.h"

#include "menus/ask_question.h"

void ExitButton::Event() {
    // Another stored language leaves the panel's previous text.
    const std::string* text = ask_question::text_for_language(QwestionTextRU, QwestionTextEN, false);
    // The release hook clears the isDown field but not the animator's flag, so Event lifts the
    // button.
    if (anim) anim->set_bool("isDown", false);
    ask_question::ask(object(), QwestionPanelObj, text, QwestionIndex);
}

void ExitButton::describe(engine::ClassBuilder<ExitButton>& c) {
    c.field("isDown", &ExitButton::isDown);
    c.field("isEnter", &ExitButton::isEnter);
    c.field("ButtonClickSoundObj", &ExitButton::ButtonClickSoundObj);
    c.field("QwestionPanelObj", &ExitButton::QwestionPanelObj);
    c.field("QwestionTextRU", &ExitButton::QwestionTextRU);
    c.field("QwestionTextEN", &ExitButton::QwestionTextEN);
    c.field("QwestionIndex", &ExitButton::QwestionIndex);
}
