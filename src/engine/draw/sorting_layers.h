#pragma once
// The game's sorting layers, back to front, and how each orders its sprites within one order value.
// Drawing and the pointer both read this one list.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Back to front; starts as {"Default"}.
const std::vector<std::string>& sorting_layers();
// An empty list is refused (every sprite needs a layer to land on). `sort_axes` gives layers by name
// an axis other than plain z; names not in `layers` are ignored.
void set_sorting_layers(std::vector<std::string> layers, const std::map<std::string, Vec3>& sort_axes = {});
// The layer's place in the list; unknown names sort as the first layer.
int sorting_layer_index(std::string_view layer);
// Changes whenever the list is set, so a layer's index can be kept until then.
std::uint64_t sorting_layers_version();

// Within a layer and order, a sprite's depth is its pivot's world position along the layer's axis;
// greater depth is farther and drawn first. (0, 0, 1), plain z, for a layer without its own axis. An
// isometric floor's layer takes (0, 1, 1): what stands higher on the screen stands farther back,
// and a z offset still puts a thing in front or behind.
Vec3 sort_axis(int layer_index);
inline float sort_depth(Vec3 axis, Vec3 pivot) {
    return axis.x * pivot.x + axis.y * pivot.y + axis.z * pivot.z;
}

}  // namespace engine
