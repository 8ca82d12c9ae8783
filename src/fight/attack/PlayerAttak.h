#pragma once
// The player's attack: a marker sweeps across a bar and a tap stops it; inside the target zone the
// focused enemy is hit, the harder the higher the level.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class PlayerAttak : public engine::Behaviour {
public:
    static bool WinStatus;

    // Content.
    engine::ObjectRef MissSoundObj;
    engine::ObjectRef AttakSoundObj_1;
    engine::ObjectRef AttakSoundObj_2;
    engine::ObjectRef AttakSoundObj_3;
    std::vector<engine::Color> ZoneColors{
        {1, 0.8474104f, 0.3254717f, 1},    {0.7233977f, 0.3254902f, 1, 1},
        {0.3026198f, 0.2831524f, 1, 1},    {0.3254902f, 0.730618f, 1, 1},
        {0.2070577f, 0.9339623f, 0.4499314f, 1}, {1, 0.4865052f, 0, 1},
    };

    engine::Ref<engine::Animator> anim;

    void on_created() override;
    void on_press() override;

    void UpdatePosition();
    void Attak();
    void Miss();
    void End();

    static void describe(engine::ClassBuilder<PlayerAttak>& c);

private:
    // One judgement per sweep: taps during the hit or miss would hit again.
    bool stopped_ = false;
};
