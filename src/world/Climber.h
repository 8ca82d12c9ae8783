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

    void on_press() override;

    void Event();
    void SetActiveClimber();
    static void UpdateClimberColliderPostioton();

    // From the start of a climb until the character stands on the other floor; walks are not
    // planned meanwhile, since the character's cell is still the old floor's.
    static bool ClimbUnderWay();
    static void EndOfClimb();

    static void describe(engine::ClassBuilder<Climber>& c);

private:
    static bool underWay;
};
