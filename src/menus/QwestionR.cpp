/*
 * Carries out the question that QwestionPanel::QwestionIndex names, using the same pointer helpers
 * as QwestionL but with the flag "R". "Replay" wipes the store and starts the restart animation;
 * "Exit" asks the device to quit.
 */
#include "menus/QwestionR.h"

#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "menus/QwestionPanel.h"
#include "menus/question_answer.h"
#include "music/FonMusic.h"

void QwestionR::on_created() {
    question_answer::created(*this);
}
void QwestionR::on_press() {
    question_answer::press(*this, "R");
}
void QwestionR::on_pointer_leave() {
    question_answer::leave(*this, "R");
}
void QwestionR::on_pointer_enter() {
    question_answer::enter(*this, "R");
}
void QwestionR::on_release() {
    question_answer::release(*this);
}

void QwestionR::Event() {
    if (anim) anim->set_bool("R", false);
    if (QwestionPanel::QwestionIndex == "Replay") {
        // The saved game goes only once the player has said yes: a "no" keeps it.
        engine::store().delete_all();
        // The scene is not reloaded here: PouseButton::NewGame does that when the start-anew
        // animation ends.
        if (engine::Animator* menu = question_answer::asking_menu(*this)) menu->set_trigger("Replay");
        if (anim) anim->set_bool("Visible", false);
        // Replay also works with no active music; the fade is then skipped.
        if (FonMusic::activeFonMusic) {
            if (auto* music = FonMusic::activeFonMusic->object().get_component<engine::Animator>())
                music->set_trigger("Disappearance");
        }
    } else if (QwestionPanel::QwestionIndex == "Exit") {
        // "Visible" and "Kler" are left raised on this path.
        engine::Device::request_quit();
        engine::log::info("Exit! Sehe du in Deutschland!");
    }
}

void QwestionR::describe(engine::ClassBuilder<QwestionR>& c) {
    c.field("isDown", &QwestionR::isDown);
    c.field("isEnter", &QwestionR::isEnter);
    c.field("ButtonClickSoundObj", &QwestionR::ButtonClickSoundObj);
    c.field("EventObjekts", &QwestionR::EventObjekts);
}
