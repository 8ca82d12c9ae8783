#pragma once
// On every object that can end the day: which day-number scene to show and which day follows.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class DEComponents : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef DayIndexSceneObj;
    // Item 0 is the day that follows; the fork index only moves the story line.
    std::vector<engine::ObjectRef> ForksObj;

    // The entry point for dialogue commands, day-end objects, timers and puzzles.
    void DayEnd(int ForkIndex);
    void DayEnd() { DayEnd(0); }

    static void describe(engine::ClassBuilder<DEComponents>& c);
};
