#include "story/ClickDayEnd.h"

#include "engine/core/object.h"
#include "story/DEComponents.h"
#include "world/Character.h"
#include "world/Map.h"

void ClickDayEnd::Event() {
    if (!Character::СontiguousLocation(object_ref())) {
        Map::MoveTo(object_ref());
        return;
    }
    if (auto* ends = object().get_component<DEComponents>()) ends->DayEnd(0);
}
