#pragma once
// Tile and object properties that the game gives a meaning of its own, so an author writes one word
// instead of a row of fields (the game registers "floor": the footstep sounds of a platform).
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/reflect/field_codec.h"

namespace engine {

// Turns the property's value into fields, {"<Class>": {"<field>": value}}, of the object's own
// components. Throws std::invalid_argument with a message for a value it cannot take.
using TileShorthand = std::function<Json(const Json& value)>;

void add_tile_shorthand(const std::string& name, TileShorthand expand);
const TileShorthand* find_tile_shorthand(const std::string& name);

}  // namespace engine
