#pragma once
// The bed that plays the waking-up frames at the start of a day.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class Bed : public engine::Behaviour {
public:
    // Content: the frames in order.
    std::vector<const engine::Sprite*> BedSprites;

    void on_start() override;
    // Called by the bed's animation.
    void SetStartAwakeFrame();
    void SetNextAwakeFrame();
    void EndAwake();

    static void describe(engine::ClassBuilder<Bed>& c);
};
