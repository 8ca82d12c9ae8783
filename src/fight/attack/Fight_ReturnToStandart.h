#pragma once
// Back from the level buttons to the standard choices.
#include "engine/core/object_ref.h"
#include "fight/attack/PressReleaseButton.h"

class Fight_ReturnToStandart : public PressReleaseButton<Fight_ReturnToStandart> {
public:
    static constexpr bool kNeedsEnter = true;

    // Content.
    engine::ObjectRef LevelsObj;
    engine::ObjectRef StandartButtonsObj;

    void ButtonEvent();

    static void describe(engine::ClassBuilder<Fight_ReturnToStandart>& c);
};
