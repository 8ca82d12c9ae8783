#include "world/grid_outline.h"

#include "engine/draw/debug_outlines.h"
#include "engine/core/object.h"
#include "world/Character.h"
#include "world/Map.h"

namespace {

// The room position of a cell: IndexInMap turned around.
engine::Vec2 cell_position(float column, float row, float columns) {
    const float du = ((columns - 1) - column + row) / 2;
    const float dx = ((columns - 1) - column - row) / 2;
    return {Map::posUpDot.x - dx, Map::posUpDot.y - du};
}

engine::DebugShape diamond(engine::Vec2 centre, float half, engine::Color color) {
    engine::DebugShape d;
    d.points = {centre + engine::Vec2(-half, 0), centre + engine::Vec2(0, half),
                centre + engine::Vec2(half, 0), centre + engine::Vec2(0, -half)};
    d.color = color;
    return d;
}

void outline_grid(std::vector<engine::DebugShape>& out) {
    Map* map = Map::activeMap.get();
    if (!Map::arrMap || Map::arrMap->empty() || !map) return;
    const Map::Grid& grid = *Map::arrMap;
    const float columns = static_cast<float>(grid[0].size());
    // Room positions are relative to the map's object, as the character's cell is.
    const engine::Vec2 origin = map->object().position().xy();
    auto at = [&](engine::Vec2 cell) { return origin + cell_position(cell.x, cell.y, columns); };
    for (std::size_t r = 0; r < grid.size(); ++r) {
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            const int code = grid[r][c];
            if (code == 0) continue;
            // Isolated cells (code 9) in red: no way leads onto or off them.
            const engine::Color color =
                code == 9 ? engine::Color{1, 0.2f, 0.2f, 1} : engine::Color{0.6f, 0.8f, 1, 1};
            out.push_back(diamond(at({static_cast<float>(c), static_cast<float>(r)}), 0.45f, color));
        }
    }
    if (Character::activeCharacter) {
        out.push_back(diamond(at(Character::PosInMap), 0.3f, {1, 1, 0, 1}));
        // The target only while there is one: before the first tap it is (0, 0), outside the floor.
        const bool walking = Character::Way && !Character::Way->empty();
        if (walking || Character::FinalPosInMap != Character::PosInMap)
            out.push_back(diamond(at(Character::FinalPosInMap), 0.2f, {1, 0.3f, 1, 1}));
    }
}

}  // namespace

void add_grid_outline() {
    engine::add_debug_outliner("walking grid", outline_grid);
}
