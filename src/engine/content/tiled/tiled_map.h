#pragma once
// A map saved by the Tiled map editor, as read from TMX (XML) or JSON, before it becomes objects.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/reflect/field_codec.h"

namespace engine {

// A custom property with its value in the form JSON content would write it.
struct TiledProperty {
    std::string name;
    Json value;
    // An "object" property: the id of the object it points at (value is null then).
    int object_id = 0;
};
using TiledProperties = std::vector<TiledProperty>;

const TiledProperty* find_property(const TiledProperties& properties, const std::string& name);

struct TiledTileset {
    std::string name;
    std::string shown;  // where it is written: the map, or its own .tsx/.tsj file
    std::uint32_t first_gid = 1;
    std::uint32_t tile_count = 0;
    std::map<std::uint32_t, TiledProperties> tiles;  // by local tile id
};

struct TiledObject {
    enum class Shape { rectangle, point, ellipse, polygon, polyline, text, tile };
    int id = 0;
    std::string name;
    std::string type;  // Tiled's class (its "type" before version 1.9)
    Shape shape = Shape::rectangle;
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
    std::uint32_t gid = 0;  // a tile object's tile, flip bits included
    bool visible = true;
    TiledProperties properties;
};

struct TiledLayer {
    enum class Kind { tiles, objects };
    Kind kind = Kind::tiles;
    std::string name;  // group layers flattened: "Group/Layer"
    int width = 0, height = 0;
    double offset_x = 0, offset_y = 0;  // pixels, group offsets added
    bool visible = true;
    std::vector<std::uint32_t> cells;  // row after row of Tiled's own cells, flip bits included
    std::vector<TiledObject> objects;
    TiledProperties properties;
};

struct TiledMap {
    std::string shown;  // the map file, for messages
    int width = 0, height = 0;
    int tile_width = 0, tile_height = 0;
    std::vector<TiledTileset> tilesets;
    std::vector<TiledLayer> layers;
    TiledProperties properties;
};

// Tiled keeps the flips of a placed tile in the top bits of its number.
constexpr std::uint32_t tiled_flip_horizontal = 0x80000000u;
constexpr std::uint32_t tiled_flip_vertical = 0x40000000u;
constexpr std::uint32_t tiled_flip_diagonal = 0x20000000u;
constexpr std::uint32_t tiled_rotate_hex = 0x10000000u;
constexpr std::uint32_t tiled_gid_mask = 0x0fffffffu;

// A room holds at most this many cells a side: the walking grid is built over the whole floor.
constexpr int tiled_max_side = 256;

}  // namespace engine
