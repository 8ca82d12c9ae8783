#pragma once
// The close-up panel of the button-sequence puzzle: a tap beside the buttons closes it once open.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class LookObj_Puzzle_2 : public engine::Behaviour {
public:
    static bool isFocus;

    void on_press() override;
    void StartFocus();
    void EndLook();

    static void describe(engine::ClassBuilder<LookObj_Puzzle_2>& c);
};
