/*
 * A press hides the panel holding the button, shows ProtectPanelObj and spawns the click sound; a
 * missing object skips its own step without stopping the others.
 */
#include "fight/RunButton.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

void RunButton::on_press() {
    if (engine::Object* panel = object().parent()) panel->set_active(false);
    if (engine::Object* defence = ProtectPanelObj.get()) defence->set_active(true);
    if (engine::Object* sound = SoundClick.get()) engine::instantiate(sound);
}

void RunButton::describe(engine::ClassBuilder<RunButton>& c) {
    c.field("ProtectPanelObj", &RunButton::ProtectPanelObj);
    c.field("SoundClick", &RunButton::SoundClick);
}
