#pragma once
// The scripted room change shared by RosaAwake and SucherStart: the day's clip swaps the rooms.
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/object_ref.h"

namespace staging {

void story_transition(engine::Object& self, engine::ObjectRef nextRoom, std::string_view dayTrigger);

}  // namespace staging
