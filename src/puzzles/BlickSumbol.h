#pragma once
// The flashing symbol of the symbol-memory puzzle: its animation asks for each new symbol and plays
// the answers ("Win", "Lose") and the hiding ("Disappearance").
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class BlickSumbol : public engine::Behaviour {
public:
    static engine::Ref<engine::Animator> anim;

    void on_start() override;
    void StartAppearance();

    static void describe(engine::ClassBuilder<BlickSumbol>& c);
};
