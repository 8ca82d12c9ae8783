#include "world/Climber.h"

#include "engine/core/object.h"
#include "world/Character.h"
#include "world/arrival_reactions.h"

engine::ObjectRef Climber::ClimbToPlatform;
engine::Ref<Climber> Climber::climber;

void Climber::Event() {
    Character::LookTo(object().ref());
    SetActiveClimber();
    if (DownClimbLevel == Character::ActiveClimbLevel) {
        Character::ActiveClimbLevel = UpClimbLevel;
        ClimbToPlatform = UpPlatform;
    } else {
        Character::ActiveClimbLevel = DownClimbLevel;
        ClimbToPlatform = DownPlatform;
    }
    Character::StartClimb(UpDot, DownDot);
}

void Climber::SetActiveClimber() {
    climber = this;
    DownDot = object().find_child("DotDown");
    UpDot = object().find_child("DotUp");
}

// Re-attaching the ladder to the new floor's tile comes with the ladder's own work.
void Climber::UpdateClimberColliderPostioton() {}

void Climber::describe(engine::ClassBuilder<Climber>& c) {
    c.field("DownClimbLevel", &Climber::DownClimbLevel);
    c.field("UpClimbLevel", &Climber::UpClimbLevel);
    c.field("DownPlatform", &Climber::DownPlatform);
    c.field("UpPlatform", &Climber::UpPlatform);
    c.field("RightDim", &Climber::RightDim);
    c.class_field("ClimbToPlatform", &Climber::ClimbToPlatform);
    c.class_field("climber", &Climber::climber);
    arrival_reactions::add<Climber>("Climber", &Climber::Event);
}
