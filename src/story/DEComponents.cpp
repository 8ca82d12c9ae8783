#include "story/DEComponents.h"

#include "story/DaySystem.h"

void DEComponents::DayEnd(int ForkIndex) {
    DaySystem::DayEnd(DayIndexSceneObj, ForksObj.empty() ? engine::ObjectRef() : ForksObj[0], ForkIndex);
}

void DEComponents::describe(engine::ClassBuilder<DEComponents>& c) {
    c.field("DayIndexSceneObj", &DEComponents::DayIndexSceneObj);
    c.field("ForksObj", &DEComponents::ForksObj);
    c.event("DayEnd", static_cast<void (DEComponents::*)(int)>(&DEComponents::DayEnd));
}
