/*
 * Hands the day-end content of one object to DaySystem; an empty ForksObj becomes an empty next
 * day instead of a read past the list.
 */
#include "story/DEComponents.h"

#include "dialogue/dialogue_links.h"
#include "engine/core/object.h"
#include "story/DaySystem.h"

void DEComponents::DayEnd(int ForkIndex) {
    DaySystem::DayEnd(DayIndexSceneObj, ForksObj.empty() ? engine::ObjectRef() : ForksObj[0], ForkIndex);
}

void DEComponents::describe(engine::ClassBuilder<DEComponents>& c) {
    c.field("DayIndexSceneObj", &DEComponents::DayIndexSceneObj);
    c.field("ForksObj", &DEComponents::ForksObj);
    c.event("DayEnd", static_cast<void (DEComponents::*)(int)>(&DEComponents::DayEnd));
    // "[F" d "]" in a dialogue ends the day through the talker's own DEComponents.
    dialogue_links().end_day = [](engine::Object& talker, int fork) {
        // The result says whether the talker has a DEComponents, not whether the day ended:
        // DaySystem::DayEnd may still turn the request down.
        auto* day_end = talker.get_component<DEComponents>();
        if (day_end) day_end->DayEnd(fork);
        return day_end != nullptr;
    };
}
