/*
 * Keeps one table from a property name to its expansion. Registering a name again replaces the
 * earlier entry, and looking up an unknown name gives null.
 */
#include "engine/content/tiled/tile_shorthands.h"

#include <map>

namespace engine {

namespace {

// Built on first use, so registration works during static initialisation too.
std::map<std::string, TileShorthand>& shorthands() {
    static std::map<std::string, TileShorthand> table;
    return table;
}

}  // namespace

void add_tile_shorthand(const std::string& name, TileShorthand expand) { shorthands()[name] = std::move(expand); }

const TileShorthand* find_tile_shorthand(const std::string& name) {
    auto it = shorthands().find(name);
    return it == shorthands().end() ? nullptr : &it->second;
}

}  // namespace engine
