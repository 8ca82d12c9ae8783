#pragma once
// The sliding-dot board's geometry: cells from local positions, and whether an arrangement of dots
// can reach its targets by slides at all (half of all arrangements cannot).
#include <array>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace dot_board {

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

// Column from local x and row from local y: -0.5 / 0 / anything else, compared exactly.
int column_of(float local_x);
int row_of(float local_y);
Cell cell_of(engine::Vec3 local);

struct Dot {
    Cell at;
    Cell target;
};

// The one cell of the 3 x 3 board that no dot covers; none unless the dots cover exactly eight
// different cells.
std::optional<Cell> free_cell(const std::vector<Dot>& dots);

// True when slides can bring every dot onto its target. Needs eight dots on different cells with
// different targets; anything else is false.
bool solvable(const std::vector<Dot>& dots);

}  // namespace dot_board
