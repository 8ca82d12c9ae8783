/*
 * Closes the level buttons and opens the attack panel with the chosen level when its ButtonEvent()
 * runs.
 */
#include "fight/attack/Fight_AttakLevel.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/animation/animator.h"

void Fight_AttakLevel::ButtonEvent() {
    if (engine::Object* s = ButtonSoundObj.get()) engine::instantiate(s);
    if (engine::Object* o = AttakButtonsObj.get()) o->set_active(false);
    if (engine::Object* o = AttakOptionObj.get()) {
        o->set_active(true);
        // PlayerAttak reads "SpeedLevel" back to lay out the zones and to choose the strength of
        // the hit; 3 gives three zones and Damage(3).
        if (auto* a = o->get_component<engine::Animator>()) a->set_integer("SpeedLevel", LevelAttak);
    }
}

void Fight_AttakLevel::describe(engine::ClassBuilder<Fight_AttakLevel>& c) {
    describe_button(c);
    c.field("LevelAttak", &Fight_AttakLevel::LevelAttak);
    c.field("AttakOptionObj", &Fight_AttakLevel::AttakOptionObj);
    c.field("AttakButtonsObj", &Fight_AttakLevel::AttakButtonsObj);
    c.field("ButtonSoundObj", &Fight_AttakLevel::ButtonSoundObj);
}
