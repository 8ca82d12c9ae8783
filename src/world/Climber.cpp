/*
 * Takes the character from one floor to the other over a ladder. A press next to the ladder runs
 * Event at once; from farther off it starts a walk through Map, and the reaction registered in
 * describe runs Event on arrival. Event switches Character::ActiveClimbLevel to the destination
 * and raises a class-wide flag that refuses presses and new climbs until EndOfClimb lowers it.
 * UpdateClimberColliderPostioton then works on the ladder of the latest Event and reads the
 * switched level to choose its end.
 */
#include "world/Climber.h"

#include <cmath>

#include <string>

#include "engine/areas/polygon_area.h"
#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/arrival_reactions.h"

engine::ObjectRef Climber::ClimbToPlatform;
engine::Ref<Climber> Climber::climber;
bool Climber::underWay = false;

namespace {

std::string format_number(float v) {
    return engine::shortest_float_text(v + 0.0f);  // + 0 turns -0 into 0
}

// Drops rounding residue, so 0.0004 becomes 0 and repeated moves do not add up to a drift.
float snapped(float v) {
    return std::fabs(v) < 0.001f ? 0.0f : v;
}

}  // namespace

void Climber::on_press() {
    if (underWay) return;
    if (Character::СontiguousLocation(object().ref())) {
        Event();
        return;
    }
    // Hung on the tile at the character's own end of the ladder, away from its centre, so the walk
    // ends on that tile and the arrival starts the climb.
    engine::Object* tile = (DownClimbLevel == Character::ActiveClimbLevel ? DownPlatform : UpPlatform).get();
    // While the ladder sits off this tile's centre, MoveTo passes the walk to the tile instead of
    // stopping one cell short.
    if (tile) object().set_parent(tile, true);
    Map::MoveTo(object().ref());
}

void Climber::Event() {
    if (underWay) return;
    Character::LookTo(object().ref());
    SetActiveClimber();
    // Checked before the level and the flag change, so a ladder without its dots leaves the
    // character on her floor and presses still work.
    if (!DownDot || !UpDot) {
        engine::log::warning("Climber: the ladder \"" + object().path() +
                             "\" needs the children \"DotDown\" and \"DotUp\"; no climb");
        return;
    }
    if (DownClimbLevel == Character::ActiveClimbLevel) {
        Character::ActiveClimbLevel = UpClimbLevel;
        ClimbToPlatform = UpPlatform;
    } else {
        Character::ActiveClimbLevel = DownClimbLevel;
        ClimbToPlatform = DownPlatform;
    }
    // The climb ends as a walk ends; a way planned before it would start from the old floor.
    Character::Way = std::string();
    underWay = true;
    Character::StartClimb(UpDot, DownDot);
}

void Climber::SetActiveClimber() {
    climber = this;
    DownDot = object().find_child("DotDown");
    UpDot = object().find_child("DotUp");
}

void Climber::UpdateClimberColliderPostioton() {
    Climber* ladder = climber.get();
    if (!ladder) return;
    engine::Object& self = ladder->object();
    // Event has already switched the level, so this means the character is bound for the upper
    // floor or on it.
    const bool atTop = Character::ActiveClimbLevel == ladder->UpClimbLevel;
    if (engine::Object* tile = (atTop ? ladder->UpPlatform : ladder->DownPlatform).get()) {
        self.set_parent(tile, true);
    }
    const engine::Vec3 local = self.local_position();
    // With RightDim false, at the top, local (0.7, -0.4) gives dx 0.2 and dy 0.1: the origin goes
    // to (0.5, -0.5), and the area and dots take up the (0.2, 0.1).
    const float dx = snapped(std::fabs(local.x) - 0.5f);
    const float dy = snapped(atTop ? local.y + 0.5f : local.y - 0.5f);
    engine::log::info("DeltaX = " + format_number(dx));
    if (atTop) {
        self.set_local_position({ladder->RightDim ? -0.5f : 0.5f, -0.5f, 0});
    } else {
        self.set_local_position({ladder->RightDim ? 0.5f : -0.5f, 0.5f, 0});
    }
    // The shape and the dots stay where they were in the world.
    if (auto* area = self.get_component<engine::PolygonArea>()) area->set_offset(area->offset() + engine::Vec2{dx, dy});
    for (const char* name : {"DotUp", "DotDown"}) {
        if (engine::Object* dot = self.find_child(name)) dot->set_local_position(dot->local_position() + engine::Vec3{dx, dy, 0});
    }
}

bool Climber::ClimbUnderWay() {
    return underWay;
}

void Climber::EndOfClimb() {
    underWay = false;
}

void Climber::describe(engine::ClassBuilder<Climber>& c) {
    c.field("DownClimbLevel", &Climber::DownClimbLevel);
    c.field("UpClimbLevel", &Climber::UpClimbLevel);
    c.field("DownPlatform", &Climber::DownPlatform);
    c.field("UpPlatform", &Climber::UpPlatform);
    c.field("RightDim", &Climber::RightDim);
    c.class_field("ClimbToPlatform", &Climber::ClimbToPlatform);
    c.class_field("climber", &Climber::climber);
    c.class_field("underWay", &Climber::underWay);
    arrival_reactions::add<Climber>("Climber", &Climber::Event);
}
