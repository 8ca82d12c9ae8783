#include "puzzles/dot_board.h"

#include <cstdlib>

namespace dot_board {

int column_of(float local_x) {
    if (local_x == -0.5f) return 0;
    if (local_x == 0.0f) return 1;
    return 2;
}

int row_of(float local_y) {
    if (local_y == 0.5f) return 0;
    if (local_y == 0.0f) return 1;
    return 2;
}

Cell cell_of(engine::Vec3 local) {
    return {column_of(local.x), row_of(local.y)};
}

namespace {

bool on_board(Cell c) {
    return c.x >= 0 && c.x < 3 && c.y >= 0 && c.y < 3;
}

int index_of(Cell c) {
    return c.y * 3 + c.x;
}

// The cell left over by a set of eight distinct cells, or none.
std::optional<Cell> left_over(const std::vector<Cell>& cells) {
    if (cells.size() != 8) return std::nullopt;
    std::array<bool, 9> used{};
    for (Cell c : cells) {
        if (!on_board(c) || used[index_of(c)]) return std::nullopt;
        used[index_of(c)] = true;
    }
    for (int i = 0; i < 9; ++i) {
        if (!used[i]) return Cell{i % 3, i / 3};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Cell> free_cell(const std::vector<Dot>& dots) {
    std::vector<Cell> cells;
    for (const Dot& d : dots) cells.push_back(d.at);
    return left_over(cells);
}

bool solvable(const std::vector<Dot>& dots) {
    std::vector<Cell> targets;
    for (const Dot& d : dots) targets.push_back(d.target);
    const std::optional<Cell> hole = free_cell(dots);
    const std::optional<Cell> goalHole = left_over(targets);
    if (!hole || !goalHole) return false;
    // Where each cell's content must go: a permutation of the nine cells, the hole included. Every
    // slide swaps the hole with a neighbour, so the permutation's parity flips exactly as often as
    // the hole moves; solvable boards have the two parities equal.
    std::array<int, 9> to{};
    for (const Dot& d : dots) to[index_of(d.at)] = index_of(d.target);
    to[index_of(*hole)] = index_of(*goalHole);
    std::array<bool, 9> seen{};
    int transpositions = 0;
    for (int i = 0; i < 9; ++i) {
        if (seen[i]) continue;
        int length = 0;
        for (int j = i; !seen[j]; j = to[j]) {
            seen[j] = true;
            ++length;
        }
        transpositions += length - 1;
    }
    const int holeSteps = std::abs(hole->x - goalHole->x) + std::abs(hole->y - goalHole->y);
    return transpositions % 2 == holeSteps % 2;
}

}  // namespace dot_board
