/*
 * Calls the Creator on its own object at the start and DEComponents at a press; either may be
 * absent.
 */
#include "staging/NobodyRoom.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "story/Creator.h"
#include "story/DEComponents.h"
#include "story/Day.h"

void NobodyRoom::on_start() {
    if (auto* creator = object().get_component<Creator>()) creator->CreateObj(0);
}

void NobodyRoom::on_press() {
    engine::log::info("P0");
    Day* day = Day::ActiveDay.get();
    // A match anywhere in the name counts, so "Day11" and "Day110" both pass. The clone is looked
    // up by this exact spelling.
    if (day && day->object().name().find("11") != std::string::npos) {
        if (engine::Object* horror = engine::find_object("NodobyHorror(Clone)")) engine::destroy(horror);
    }
    if (auto* end = object().get_component<DEComponents>()) end->DayEnd();
}

void NobodyRoom::describe(engine::ClassBuilder<NobodyRoom>&) {}
