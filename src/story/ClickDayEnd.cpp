/*
 * A press and an arrival both run Event: away from the object it only asks Map for the walk, and
 * the arrival reaction then runs it again to end the day with fork 0.
 */
#include "story/ClickDayEnd.h"

#include "engine/core/object.h"
#include "story/DEComponents.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/arrival_reactions.h"

void ClickDayEnd::Event() {
    if (!Character::СontiguousLocation(object_ref())) {
        Map::MoveTo(object_ref());
        return;
    }
    if (auto* ends = object().get_component<DEComponents>()) ends->DayEnd(0);
}

void ClickDayEnd::describe(engine::ClassBuilder<ClickDayEnd>&) {
    arrival_reactions::add<ClickDayEnd>("DayEnd", &ClickDayEnd::Event);
}
