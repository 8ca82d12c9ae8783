#pragma once
// The attack button of the standard choices: opens the level buttons.
#include "engine/core/object_ref.h"
#include "fight/attack/PressReleaseButton.h"

class Fight_AttackButton : public PressReleaseButton<Fight_AttackButton> {
public:
    static constexpr bool kNeedsEnter = false;

    // Content.
    engine::ObjectRef StandartButtonsObj;
    engine::ObjectRef AttakLevelsObj;
    engine::ObjectRef ButtonSoundObj;

    void ButtonEvent();

    static void describe(engine::ClassBuilder<Fight_AttackButton>& c);
};
