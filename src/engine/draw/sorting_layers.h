#pragma once
// The game's sorting layers, back to front. Drawing and the pointer both read this one list.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Back to front; starts as {"Default"}.
const std::vector<std::string>& sorting_layers();
// An empty list is refused (every sprite needs a layer to land on).
void set_sorting_layers(std::vector<std::string> layers);
// The layer's place in the list; unknown names sort as the first layer.
int sorting_layer_index(std::string_view layer);

}  // namespace engine
