#pragma once
// The switch of an appearing platform, reached by its registered class and field names ("PlatformActive",
// "Active"), so a floor button needs nothing of the platform's code but its content names.
#include <optional>

#include "engine/core/object.h"

namespace hazards {

// Inverts Active of the object's first PlatformActive and gives the new value; none without one.
std::optional<bool> toggle_platform_active(engine::Object& platform);

}  // namespace hazards
