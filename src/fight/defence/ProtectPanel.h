#pragma once
// The defence: four buttons carry 1 to 4 in random order; tapping them in ascending order gives armour.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/reflect/registry.h"

class ProtectPanel : public engine::Behaviour {
public:
    static int NeededSumbol;
    static engine::Ref<engine::Animator> anim;

    // Seeded with the panel from the shared random numbers, so a seed (or a forced draw) fixes the order.
    engine::SeededRandom rnd{0};

    void on_created() override;

    void StartProtect();
    void UpdateButtons();
    void Lose();
    void End();

    static void CheckWin();
    static void AddaArmor();

    static void describe(engine::ClassBuilder<ProtectPanel>& c);
};
