/*
 * Swaps the standard buttons for the defence levels once the base class lets a release act. Each
 * of the three references is optional: an empty one skips just its own step.
 */
#include "fight/attack/ProtectButton.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

void ProtectButton::ButtonEvent() {
    if (engine::Object* s = ButtonSoundObj.get()) engine::instantiate(s);
    if (engine::Object* o = StandartButtonsObj.get()) o->set_active(false);
    if (engine::Object* o = ProtectLevelsObj.get()) o->set_active(true);
}

void ProtectButton::describe(engine::ClassBuilder<ProtectButton>& c) {
    describe_button(c);
    c.field("StandartButtonsObj", &ProtectButton::StandartButtonsObj);
    c.field("ProtectLevelsObj", &ProtectButton::ProtectLevelsObj);
    c.field("ButtonSoundObj", &ProtectButton::ButtonSoundObj);
}
