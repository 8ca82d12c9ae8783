/*
 * Lifts the button, logs and asks the device to quit, without the question that ExitButton puts
 * first.
 */
#include "menus/SchnellExitButton.h"

#include "engine/core/log.h"
#include "engine/services/device.h"

void SchnellExitButton::Event() {
    if (anim) anim->set_bool("isDown", false);
    engine::log::info("Application Quit!");
    engine::Device::request_quit();
}

void SchnellExitButton::describe(engine::ClassBuilder<SchnellExitButton>& c) {
    c.field("isDown", &SchnellExitButton::isDown);
    c.field("isEnter", &SchnellExitButton::isEnter);
    c.field("ButtonClickSoundObj", &SchnellExitButton::ButtonClickSoundObj);
}
