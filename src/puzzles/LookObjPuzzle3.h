#pragma once
// The close-up panel of the symbol-memory puzzle: a tap beside the buttons hides the symbol and
// closes it once open.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class LookObjPuzzle3 : public engine::Behaviour {
public:
    static bool isFocus;
    // Content.
    engine::ObjectRef BlickSumbolObj;

    void on_press() override;
    void StartFocus();
    void EndLook();

    static void describe(engine::ClassBuilder<LookObjPuzzle3>& c);
};
