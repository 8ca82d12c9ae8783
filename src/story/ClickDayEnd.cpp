#include "story/ClickDayEnd.h"

#include "world/arrival_reactions.h"

void ClickDayEnd::Event() {}

void ClickDayEnd::describe(engine::ClassBuilder<ClickDayEnd>&) {
    arrival_reactions::add<ClickDayEnd>("DayEnd", &ClickDayEnd::Event);
}
