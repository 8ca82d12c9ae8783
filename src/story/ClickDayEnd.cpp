#include "story/ClickDayEnd.h"

void ClickDayEnd::Event() {}

void ClickDayEnd::describe(engine::ClassBuilder<ClickDayEnd>&) {}
