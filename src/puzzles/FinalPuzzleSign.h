#pragma once
// A tap target that plays the "Add" animation of its parent.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class FinalPuzzleSign : public engine::Behaviour {
public:
    void on_press() override;

    static void describe(engine::ClassBuilder<FinalPuzzleSign>&) {}
};
