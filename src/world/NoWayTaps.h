#pragma once
// Answers a tap on nothing walkable (a wall, a hole, past the floor) with a brief marker there, so a
// player sees the tap was taken and the place cannot be reached. One per room: the enabled one
// answers.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class NoWayTaps : public engine::Behaviour {
public:
    engine::ObjectRef markerObj;  // template of the marker (content)

    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override { on_disabled(); }

    static void describe(engine::ClassBuilder<NoWayTaps>& c);

private:
    void show_at(engine::Vec2 world);
};
