/*
 * Passes pointer hooks to the question_answer helpers under the flag name "L"; Event then
 * dismisses the question without carrying it out.
 */
#include "menus/QwestionL.h"

#include "menus/QwestionPanel.h"
#include "menus/question_answer.h"

void QwestionL::on_created() {
    question_answer::created(*this);
}
void QwestionL::on_press() {
    question_answer::press(*this, "L");
}
void QwestionL::on_pointer_leave() {
    question_answer::leave(*this, "L");
}
void QwestionL::on_pointer_enter() {
    question_answer::enter(*this, "L");
}
void QwestionL::on_release() {
    question_answer::release(*this);
}

// The back button calls this directly, with no press before it, so it must not depend on isDown or
// isEnter.
void QwestionL::Event() {
    if (anim) anim->set_bool("L", false);
    if (QwestionPanel::QwestionIndex != "Replay" && QwestionPanel::QwestionIndex != "Exit") return;
    if (anim) anim->set_bool("Visible", false);
    // Undoes the "Kler" that ask_question::ask raised.
    if (engine::Animator* menu = question_answer::asking_menu(*this)) menu->set_bool("Kler", false);
}

void QwestionL::describe(engine::ClassBuilder<QwestionL>& c) {
    c.field("isDown", &QwestionL::isDown);
    c.field("isEnter", &QwestionL::isEnter);
    c.field("ButtonClickSoundObj", &QwestionL::ButtonClickSoundObj);
    c.field("EventObjekts", &QwestionL::EventObjekts);
}
