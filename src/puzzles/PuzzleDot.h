#pragma once
// A dot of the sliding-dot board: a tap slides it into the hole beside it.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class PuzzleDot : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    int MapPositionX = 0;
    int MapPositionY = 0;
    // Content: four slide sounds and the target cell.
    std::vector<engine::ObjectRef> DotSoundObjekten;
    int NeededPositionX = 0;
    int NeededPositionY = 0;

    void on_start() override;
    void on_press() override;
    bool isRichtigPos() const;
    void CheckMove();
    void Move(int TypeTransition);
    void CreateDotSound();
    void EndMove();

    static void describe(engine::ClassBuilder<PuzzleDot>& c);
};
