#pragma once
// A level button of the attack: opens the attack panel at its speed level.
#include "engine/core/object_ref.h"
#include "fight/attack/PressReleaseButton.h"

class Fight_AttakLevel : public PressReleaseButton<Fight_AttakLevel> {
public:
    static constexpr bool kNeedsEnter = true;

    // Content.
    int LevelAttak = 0;
    engine::ObjectRef AttakOptionObj;
    engine::ObjectRef AttakButtonsObj;
    engine::ObjectRef ButtonSoundObj;

    void ButtonEvent();

    static void describe(engine::ClassBuilder<Fight_AttakLevel>& c);
};
