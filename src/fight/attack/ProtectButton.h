#pragma once
// The defence button of the standard choices: opens the defence.
#include "engine/core/object_ref.h"
#include "fight/attack/PressReleaseButton.h"

class ProtectButton : public PressReleaseButton<ProtectButton> {
public:
    static constexpr bool kNeedsEnter = false;

    // Content.
    engine::ObjectRef StandartButtonsObj;
    engine::ObjectRef ProtectLevelsObj;
    engine::ObjectRef ButtonSoundObj;

    void ButtonEvent();

    static void describe(engine::ClassBuilder<ProtectButton>& c);
};
