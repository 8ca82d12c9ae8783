#pragma once
// What the TMX and the JSON reader share: turning Tiled's property values into content values, checks of
// sizes, and the tileset files a map points at.
#include <string>
#include <string_view>

#include "engine/content/tiled/tiled_map_reader.h"

namespace engine::tiled_detail {

[[noreturn]] void fail(const std::string& where, const std::string& what);

// A property of Tiled's `type` with its value written as text (TMX) or as JSON (JSON maps).
TiledProperty make_property(const std::string& where, const std::string& name, const std::string& type,
                            const Json& value);
// Tiled writes colours as "#aarrggbb" or "#rrggbb"; content writes "#rrggbbaa".
std::string content_colour(const std::string& where, const std::string& tiled);

void check_map_shape(const TiledMap& map);
void check_layer_size(const std::string& where, int width, int height, const TiledMap& map);

// Reads an external tileset, TSX or JSON, into `tileset` (whose first gid the map gave).
void read_tileset_file(const std::string& source, const TilesetFiles& files, const std::string& where,
                       TiledTileset& tileset);
void read_tsx_tileset(std::string_view bytes, const std::string& shown, TiledTileset& tileset);
void read_tsj_tileset(std::string_view bytes, const std::string& shown, TiledTileset& tileset);

TiledMap read_tmx(std::string_view bytes, const std::string& shown, const TilesetFiles& files);
TiledMap read_tmj(std::string_view bytes, const std::string& shown, const TilesetFiles& files);

// Group layers nest; deeper than this is not a map anyone drew.
constexpr int max_group_depth = 16;

}  // namespace engine::tiled_detail
