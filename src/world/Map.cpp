/*
 * Turns tile positions into one grid of cells and requests to walk into a cell to stop on.
 * UpdateMap gathers dots that stretch two corners, sizes the grid from those corners and writes a
 * code into the cell of each tile; AddElement and DeleteElement patch single cells later without a
 * rebuild. IndexInMap converts positions with the top corner and column count of the latest build,
 * so cells worked out before a rebuild are stale. MoveTo chooses the final cell and hands it to
 * Platform, while path_search does the searching on the cells kept in Character.
 */
#include "world/Map.h"

#include <algorithm>

#include <cmath>

#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/Character.h"
#include "world/Platform.h"
#include "world/PlatformActive.h"
#include "world/path_search.h"
#include "world/world_links.h"

engine::Ref<Map> Map::activeMap;
engine::ObjectRef Map::Focus;
// Indexed [row][column]. 0 is not walkable, 1 to 4 is a walkable cell with that many walkable
// neighbours, and 9 is a walkable cell with none, since 0 is taken.
std::optional<Map::Grid> Map::arrMap;
float Map::xScale = 0;
float Map::yScale = 0;
// After a build both corners include the ring of empty cells, so they lie one unit above and below
// the tiles' own cones.
engine::Vec2 Map::posUpDot{0, 0};
engine::Vec2 Map::posDownDot{0, 0};
std::vector<engine::Vec2> Map::PlatformsPos;
std::vector<engine::Vec2> Map::EmptyPos;
engine::ObjectRef Map::MoveMetkaObj;
bool Map::isNullPos = true;

namespace {

using engine::Vec2;

// A million cells: far more than any room, and only a few megabytes.
constexpr int kMaxGridSide = 1024;

struct Cell {
    int row;
    int col;
};

int rows() {
    return Map::arrMap ? static_cast<int>(Map::arrMap->size()) : 0;
}

int cols() {
    return Map::arrMap && !Map::arrMap->empty() ? static_cast<int>(Map::arrMap->front().size()) : 0;
}

bool inside(Cell c) {
    return c.row >= 0 && c.row < rows() && c.col >= 0 && c.col < cols();
}

// Grid positions are x = column, y = row; the grid's own operations truncate.
Cell truncated(Vec2 p) {
    return {static_cast<int>(std::trunc(p.y)), static_cast<int>(std::trunc(p.x))};
}

// Outside the grid (or without one) every cell reads as not walkable.
int code_at(Cell c) {
    return inside(c) ? (*Map::arrMap)[c.row][c.col] : 0;
}

// Does no range check: callers test the cell with inside or get it from editable_cell first.
int& cell_ref(Cell c) {
    return (*Map::arrMap)[c.row][c.col];
}

bool walkable(int code) {
    return code != 0;
}

// Neighbour order of AddElement and DeleteElement: row + 1, column + 1, column - 1, row - 1.
constexpr Cell kNeighbourSteps[4] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};

Cell neighbour(Cell c, int i) {
    return {c.row + kNeighbourSteps[i].row, c.col + kNeighbourSteps[i].col};
}

// The cell of a room position, when it and its four neighbours lie inside the grid.
std::optional<Cell> editable_cell(engine::Vec3 position) {
    if (!Map::arrMap) return std::nullopt;
    Cell c = truncated(Map::IndexInMap(position.xy()));
    if (!inside(c)) return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        if (!inside(neighbour(c, i))) return std::nullopt;
    }
    return c;
}

std::string format_number(float v) {
    return engine::shortest_float_text(v + 0.0f);  // + 0 turns -0 into 0
}

float sign(float v) {
    return v < 0 ? -1.0f : (v > 0 ? 1.0f : 0.0f);
}

}  // namespace

void Map::describe(engine::ClassBuilder<Map>& c) {
    c.field("moveMetkaObj", &Map::moveMetkaObj);
    c.class_field("activeMap", &Map::activeMap);
    c.class_field("Focus", &Map::Focus);
    c.class_field("arrMap", &Map::arrMap);
    c.class_field("xScale", &Map::xScale);
    c.class_field("yScale", &Map::yScale);
    c.class_field("posUpDot", &Map::posUpDot);
    c.class_field("posDownDot", &Map::posDownDot);
    c.class_field("PlatformsPos", &Map::PlatformsPos);
    c.class_field("EmptyPos", &Map::EmptyPos);
    c.class_field("MoveMetkaObj", &Map::MoveMetkaObj);
    c.class_field("isNullPos", &Map::isNullPos);
}

void Map::on_enabled() {
    // The map enabled last wins.
    activeMap = this;
}

void Map::on_start() {
    Init();
    // Transitions build the grid themselves once the new room is in place.
    if (!world_links().transition_under_way()) UpdateMap();
}

void Map::Init() {
    // CreateMetka is static and has no map object to ask, so the template is copied to class
    // level.
    MoveMetkaObj = moveMetkaObj;
}

void Map::UpdateMap() {
    PlatformsPos.clear();
    isNullPos = true;
    auto gather = [](const engine::Object& tile, Vec2 at) {
        // A tile far from the others would make a grid of billions of cells: it is left out, by name.
        const Vec2 savedUp = posUpDot, savedDown = posDownDot;
        const bool savedNull = isNullPos;
        // Added on trial: the dot stretches the corners first, and the size they would give is
        // then measured.
        AddDotForUpdateMap(at, false);
        // The 3 is the 1 that the final height adds plus the 2 that the ring adds. Height plus
        // absolute width is the longer side, whichever way the corners lean.
        const float h = posUpDot.y - posDownDot.y + 3;
        const float w = std::fabs(posUpDot.x - posDownDot.x);
        // Written as a negated <= so that a NaN size is refused as well.
        if (!(h + w <= kMaxGridSide)) {
            engine::log::warning("Map: the tile \"" + tile.path() + "\" lies too far from the others (the grid " +
                                 "is at most " + std::to_string(kMaxGridSide) + " cells a side); it is left out");
            // Undoes all that the trial changed: the stored position, both corners and the
            // first-dot flag.
            PlatformsPos.pop_back();
            posUpDot = savedUp;
            posDownDot = savedDown;
            isNullPos = savedNull;
        }
    };
    for (engine::Object* tile : engine::find_all_with_tag("Platform")) {
        // A switchable tile counts by where its switch and clips have left it, tagged or not.
        if (auto* switched = tile->get_component<PlatformActive>(); switched && !switched->InGrid()) continue;
        gather(*tile, tile->local_position().xy());
    }
    // Appearing tiles are not tagged "Platform", so that a build does not count them a second time; a
    // rebuild (a room change, a loaded save) must still keep the cells they have added.
    for (PlatformActive* switched : engine::scene().find_all_components<PlatformActive>()) {
        const engine::Object& tile = switched->object();
        if (tile.tag() == "Platform" || !switched->InGrid() || !switched->active_and_enabled()) continue;
        gather(tile, switched->RoomPosition().xy());
    }
    // Runs before the corners are widened and the grid is sized, so tile dots added at this point
    // still get their cells.
    notify(world_links().tiles_gathered);

    // The ring of empty cells around the tiles.
    posUpDot.y += 1;
    posDownDot.y -= 1;
    const float h = posUpDot.y - posDownDot.y + 1;
    const float w = posUpDot.x - posDownDot.x;
    // Rows and columns run along the diagonals, hence the sum and the difference. One tile at (0,
    // 0) has corners (0, 1) and (0, -1) after the ring, so h is 3, w is 0 and the grid is 3 by 3
    // with the tile in the middle.
    xScale = h + w;
    yScale = h - w;

    // A negative side would turn into a huge unsigned size in the vector's constructor.
    const int rowCount = std::max(0, static_cast<int>(yScale));
    const int colCount = std::max(0, static_cast<int>(xScale));
    arrMap = Grid(rowCount, std::vector<int>(colCount, 0));

    // Tiles off the lattice can fall outside the grid; they are left out rather than written past it.
    for (Vec2 p : PlatformsPos) {
        Cell c = truncated(IndexInMap(p));
        if (inside(c)) cell_ref(c) = 1;
    }
    for (Vec2 p : PlatformsPos) {
        Cell c = truncated(IndexInMap(p));
        if (!inside(c)) continue;
        int n = 0;
        if (c.row > 0 && walkable(code_at({c.row - 1, c.col}))) ++n;
        if (c.row < rowCount - 1 && walkable(code_at({c.row + 1, c.col}))) ++n;
        if (c.col > 0 && walkable(code_at({c.row, c.col - 1}))) ++n;
        if (c.col < colCount - 1 && walkable(code_at({c.row, c.col + 1}))) ++n;
        // Overwriting during the count does no harm, since the new code is never 0 and still reads
        // as walkable to the tiles counted after it.
        cell_ref(c) = n == 0 ? 9 : n;
    }

    // The new corner and column count shift the indices, so the character's cell has to be worked
    // out again.
    if (Character::tran) Character::UpdatePosInMap();
}

// An empty dot stretches the corners like a tile, but UpdateMap marks only PlatformsPos, so its
// cell stays 0. The first dot of a build replaces both corners, whatever an earlier room left
// there.
void Map::AddDotForUpdateMap(engine::Vec2 position, bool isEmptyDot) {
    (isEmptyDot ? EmptyPos : PlatformsPos).push_back(position);
    if (isNullPos) {
        isNullPos = false;
        posUpDot = position;
        posDownDot = position;
        return;
    }

    // Top corner: the apex of the smallest downward 45-degree cone holding every dot.
    {
        // The apex moves sideways and up by the same amount, which keeps the old cone inside the
        // new one. From (0, 0), a dot at (2, 0) moves it to (1, 1), a dot at (3, 1) to (2, 2) and
        // a dot at (3, -1) to (1, 1); each dot ends on the cone's edge.
        const float dx = position.x - posUpDot.x;
        const float dy = position.y - posUpDot.y;
        const float adx = std::fabs(dx);
        float move = 0;
        if (dy == 0) {
            move = adx / 2;
        } else if (dy > 0 && adx <= dy) {
            // The old apex already lies in the cone below this dot, so the dot itself becomes the
            // apex.
            posUpDot = position;
        } else if (dy > 0) {
            move = (adx + dy) / 2;
        } else if (adx > std::fabs(dy)) {
            move = GetV(true, position);
        }
        posUpDot.x += sign(dx) * move;
        posUpDot.y += move;
    }
    // Bottom corner: the same upside down.
    {
        const float dx = position.x - posDownDot.x;
        const float dy = position.y - posDownDot.y;
        const float adx = std::fabs(dx);
        float move = 0;
        if (dy == 0) {
            move = adx / 2;
        } else if (dy < 0 && adx <= -dy) {
            posDownDot = position;
        } else if (dy < 0) {
            move = (adx - dy) / 2;
        } else if (adx > dy) {
            move = GetV(false, position);
        }
        posDownDot.x += sign(dx) * move;
        posDownDot.y -= move;
    }
}

void Map::AddDotForUpdateMap(engine::ObjectRef object, bool promIsEmptyDot) {
    if (!object) return;
    AddDotForUpdateMap(object->local_position().xy(), promIsEmptyDot);
}

// Gives x as column and y as row, possibly with fractions, which callers cut off. Tiles at (0, 0)
// and (0.5, 0.5) give a top corner of (0.5, 1.5) and 4 columns: the first lands on (1, 1), the
// second on (2, 1). Without a grid the answer is (0, 0), which is also a valid index, so test
// arrMap where the difference matters.
engine::Vec2 Map::IndexInMap(engine::Vec2 position) {
    if (!arrMap) return {0, 0};
    const float columns = static_cast<float>(cols());
    const float du = posUpDot.y - position.y;
    const float dx = posUpDot.x - position.x;
    return {(columns - 1) - du - dx, du - dx};
}

// Half of what the dot sticks out sideways past the 45-degree edge: for offsets 3 and -1 it is 1.
float Map::GetV(bool up, engine::Vec3 position) {
    const engine::Vec2 c = up ? posUpDot : posDownDot;
    return std::fabs(std::fabs(c.x - position.x) - std::fabs(c.y - position.y)) / 2;
}

// Recounts the cell from its neighbours, then raises each walkable neighbour by one. Positions on
// the border or outside the grid are ignored.
void Map::AddElement(engine::Vec3 position) {
    std::optional<Cell> at = editable_cell(position);
    if (!at) return;
    int& c = cell_ref(*at);
    c = 0;
    for (int i = 0; i < 4; ++i) {
        if (walkable(code_at(neighbour(*at, i)))) ++c;
    }
    if (c == 0) c = 9;
    int n = c;
    if (n == 9) return;
    for (int i = 0; i < 4 && n > 0; ++i) {
        int& other = cell_ref(neighbour(*at, i));
        if (!walkable(other)) continue;
        // A lone neighbour goes from 9 to 1, because it now has exactly one.
        other = other == 9 ? 1 : other + 1;
        --n;
    }
}

// The reverse of AddElement. An empty cell has code 0, so the loop does not run and the neighbours
// keep their counts.
void Map::DeleteElement(engine::Vec3 position) {
    std::optional<Cell> at = editable_cell(position);
    if (!at) return;
    int& c = cell_ref(*at);
    int n = c;
    c = 0;
    for (int i = 0; i < 4 && n > 0; ++i) {
        int& other = cell_ref(neighbour(*at, i));
        if (!walkable(other)) continue;
        other -= 1;
        // A neighbour that lost its last link is still walkable, so it becomes 9 and not 0.
        if (other == 0) other = 9;
        --n;
    }
}

// Until the next UpdateMap every cell reads as not walkable and GetNewWay returns an empty way.
void Map::ClearMap() {
    PlatformsPos.clear();
    isNullPos = true;
    arrMap.reset();
    ClearWay();
}

void Map::PrintMap(int indexPrint) {
    engine::log::info(std::to_string(indexPrint) + ") MAP IS:");
    PrintMap();
    engine::log::info("END MAP");
}

void Map::PrintMap() {
    if (!arrMap) return;
    for (const std::vector<int>& row : *arrMap) {
        std::string line;
        for (int code : row) line += std::to_string(code);
        engine::log::info(line);
    }
}

void Map::PrintMapDots(int indexPrint) {
    engine::log::info(std::to_string(indexPrint) + "]");
    engine::log::info("posUpDot.x = " + format_number(posUpDot.x));
    engine::log::info("posUpDot.y = " + format_number(posUpDot.y));
    engine::log::info("posDownDot.x = " + format_number(posDownDot.x));
    engine::log::info("posDownDot.y = " + format_number(posDownDot.y));
}

std::string Map::GetNewWay() {
    if (!arrMap) return "";
    // Reads both ends from Character, so FinalPosInMap must be set before the call.
    return path_search::find_way(*arrMap, Character::PosInMap, Character::FinalPosInMap);
}

char16_t Map::GetStartDim(engine::Vec2 chPos, const std::vector<char16_t>& badDim, char16_t ld) {
    return path_search::start_direction(Character::FinalPosInMap, chPos, badDim, ld);
}

char16_t Map::GetNextDim(char16_t dim, const std::vector<char16_t>& badDim) {
    return path_search::next_direction(dim, badDim);
}

// Returns the caller's own list, not a copy.
std::vector<char16_t>& Map::GetFirstBadDim(char16_t ld, engine::Vec2, std::vector<char16_t>& oldBadDim) {
    path_search::exclude_way_back(ld, oldBadDim);
    return oldBadDim;
}

engine::Vec2 Map::GetNextCheckPos(engine::Vec2 newV, char16_t d) {
    return path_search::step(newV, d);
}

engine::Vec2 Map::GetLessCheckPos(engine::Vec2 newV, char16_t d) {
    return path_search::step_back(newV, d);
}

bool Map::isDeadlock(engine::Vec2 chPos, bool isStartPos) {
    // Without a grid only a start position counts as a dead end.
    return arrMap ? path_search::is_dead_end(*arrMap, chPos, isStartPos) : isStartPos;
}

void Map::WayStep() {
    // Ways are stored backwards: the next step is the last character, and the final step is the
    // first.
    if (Character::Way && !Character::Way->empty()) Character::Way->pop_back();
}

void Map::ClearWay() {
    Character::Way = "";
}

void Map::MoveTo(engine::ObjectRef NewFocusObj) {
    engine::Object* target = NewFocusObj.get();
    if (!target) return;
    Focus = NewFocusObj;
    engine::Object* parent = target->parent();
    Platform* parentTile = parent ? parent->get_component<Platform>() : nullptr;
    // An object off the centre of its tile leaves the walk to that tile. One exactly at the centre
    // goes on to the branch that stops a step short.
    if (target->local_position().xy() != engine::Vec2{0, 0} && parentTile) {
        parentTile->CheckNewPurpose();
        return;
    }
    if (target->tag() == "Platform") {
        if (auto* tile = target->get_component<Platform>()) tile->CheckNewPurpose();
        return;
    }
    // Without a parent the object's own place stands for its cell.
    engine::Object* cellObject = parent ? parent : target;
    // Set before GetNewWay, which searches towards this cell.
    Character::FinalPosInMap = IndexInMap(cellObject->local_position().xy());
    std::string way = GetNewWay();
    // With no way there is no walk, but Focus and FinalPosInMap already hold the new target.
    if (way.empty()) return;
    // Stop one step short: on the cell from which the way's last step would enter the object's.
    switch (way.front()) {
        case 'D':
            Character::FinalPosInMap.y -= 1;
            break;
        case 'L':
            Character::FinalPosInMap.x += 1;
            break;
        case 'R':
            Character::FinalPosInMap.x -= 1;
            break;
        case 'U':
            Character::FinalPosInMap.y += 1;
            break;
        default:
            break;
    }
    Platform::CheckNewPurpose(Character::FinalPosInMap);
}

void Map::CreateMetka(engine::ObjectRef InstPos) {
    if (!MoveMetkaObj || !InstPos) return;
    engine::Vec3 at = InstPos->position();
    // The marker takes x and y from the place but a fixed depth, whatever the depth of the place
    // itself.
    engine::instantiate(MoveMetkaObj, {at.x, at.y, -9.9f}, 0.0f);
}
