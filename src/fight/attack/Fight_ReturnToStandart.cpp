/*
 * Shows the standard buttons and hides the level buttons, the reverse of the switch in
 * Fight_AttackButton; an empty reference leaves the other half working.
 */
#include "fight/attack/Fight_ReturnToStandart.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

void Fight_ReturnToStandart::ButtonEvent() {
    if (engine::Object* o = StandartButtonsObj.get()) o->set_active(true);
    if (engine::Object* o = LevelsObj.get()) o->set_active(false);
}

void Fight_ReturnToStandart::describe(engine::ClassBuilder<Fight_ReturnToStandart>& c) {
    describe_button(c);
    c.field("LevelsObj", &Fight_ReturnToStandart::LevelsObj);
    c.field("StandartButtonsObj", &Fight_ReturnToStandart::StandartButtonsObj);
}
