/*
 * Replaces the standard buttons with the attack levels and spawns a click sound when its
 * ButtonEvent() runs. The references are tested one by one, so an empty one skips just its own
 * step.
 */
#include "fight/attack/Fight_AttackButton.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

void Fight_AttackButton::ButtonEvent() {
    if (engine::Object* s = ButtonSoundObj.get()) engine::instantiate(s);
    if (engine::Object* o = StandartButtonsObj.get()) o->set_active(false);
    if (engine::Object* o = AttakLevelsObj.get()) o->set_active(true);
}

void Fight_AttackButton::describe(engine::ClassBuilder<Fight_AttackButton>& c) {
    describe_button(c);
    c.field("StandartButtonsObj", &Fight_AttackButton::StandartButtonsObj);
    c.field("AttakLevelsObj", &Fight_AttackButton::AttakLevelsObj);
    c.field("ButtonSoundObj", &Fight_AttackButton::ButtonSoundObj);
}
