#pragma once
// A ladder between two floors. The climb's own chain lives in Character and ChComponents.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Climber : public engine::Behaviour {
public:
    // Content.
    int DownClimbLevel = 0;
    int UpClimbLevel = 0;
    engine::ObjectRef DownPlatform;
    engine::ObjectRef UpPlatform;
    bool RightDim = false;
    // Taken from the children "DotDown" and "DotUp" when a climb starts.
    engine::ObjectRef DownDot;
    engine::ObjectRef UpDot;

    static engine::ObjectRef ClimbToPlatform;
    static engine::Ref<Climber> climber;

    void Event();
    void SetActiveClimber();
    static void UpdateClimberColliderPostioton();

    static void describe(engine::ClassBuilder<Climber>& c);
};
