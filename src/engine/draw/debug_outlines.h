#pragma once
// Outlines that game systems add to the debug overlay beside the areas (the walking grid, ...).
#include <functional>
#include <string>
#include <vector>

#include "engine/draw/draw_list.h"

namespace engine {

using DebugOutliner = std::function<void(std::vector<DebugShape>& out)>;

// Adding again under the same name replaces the earlier one (classes register more than once).
void add_debug_outliner(const std::string& name, DebugOutliner outliner);
// Every outliner's shapes, in the order they were first added.
void collect_debug_outlines(std::vector<DebugShape>& out);

}  // namespace engine
