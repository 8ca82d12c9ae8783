#pragma once
// A Tiled map placed under the object node that names it ("map": "Bedroom.tmx"). Each cell of a tile
// layer becomes a copy of the template its tileset tile names, on the game's isometric lattice; each
// object of an object layer an object whose Tiled class names a template or components. Properties set
// fields by the names JSON content uses, checked the same way; faults name the map, layer and cell.
#include <filesystem>
#include <functional>

#include "engine/content/object_builder.h"
#include "engine/content/tiled/tiled_map.h"

namespace engine {

// Places the objects of `map` under `parent` through `builder`. `templates` finds a template's root.
void place_tiled_map(const TiledMap& map, Object* parent, ObjectBuilder& builder, const TemplateLookup& templates);

// Lets `builder` read the "map" key: a map file beside the file being built (`folder` inside `content`);
// neither the map nor its tilesets may lie outside the content folder. `read` is told each file read.
void attach_tiled_maps(ObjectBuilder& builder, const std::filesystem::path& content, TemplateLookup templates,
                       std::function<void(const std::filesystem::path&)> read = {});

}  // namespace engine
