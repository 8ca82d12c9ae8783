#pragma once
// The path search as a function of a grid, a start cell and a target cell. It reads nothing else, so
// tests, benchmarks and the content check can run it on any grid; the `Map` operations of the same
// names wrap it with the game's class-level grid and cells.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace path_search {

using Grid = std::vector<std::vector<int>>;  // [row][column] of cell codes

// The way string from `start` to `target` (the next step last), or "" when there is none.
std::string find_way(const Grid& grid, engine::Vec2 start, engine::Vec2 target);

// The first direction to try at `at` when heading for `target`.
char16_t start_direction(engine::Vec2 target, engine::Vec2 at, const std::vector<char16_t>& excluded,
                         char16_t last);
// The next direction in the turning order "D" "L" "U" "R" that is not excluded; "N" when none is.
char16_t next_direction(char16_t dim, const std::vector<char16_t>& excluded);
// Adds the reverse of `last` to `excluded` unless it is there already.
void exclude_way_back(char16_t last, std::vector<char16_t>& excluded);

engine::Vec2 step(engine::Vec2 at, char16_t d);
engine::Vec2 step_back(engine::Vec2 at, char16_t d);

// A dead end: at the start a cell that is no floor, later a cell with one walkable neighbour.
bool is_dead_end(const Grid& grid, engine::Vec2 at, bool atStart);

}  // namespace path_search
