#pragma once
// Reading a Tiled map from its bytes, TMX or JSON alike, with embedded or external tilesets. Every fault
// is a ContentError naming the map (or tileset) file, the layer and the cell or object.
#include <functional>
#include <string>
#include <string_view>

#include "engine/content/tiled/tiled_map.h"

namespace engine {

struct TilesetFile {
    std::string bytes;
    std::string shown;
};
// The file a tileset's "source" names, relative to the map; throws a ContentError when it may not or
// cannot be read.
using TilesetFiles = std::function<TilesetFile(const std::string& source)>;

// `shown` names the map in messages. Without `tilesets`, a map with an external tileset is refused.
TiledMap read_tiled_map(std::string_view bytes, const std::string& shown, const TilesetFiles& tilesets = {});

}  // namespace engine
