#pragma once
// Grids for the map and path tests, written as text rows (row 0 first, one character per column).
#include <string>
#include <vector>

#include "world/Map.h"

namespace map_test {

// Digits taken as cell codes, as the grid prints them.
inline Map::Grid codes(const std::vector<std::string>& rows) {
    Map::Grid g;
    for (const std::string& r : rows) {
        std::vector<int> row;
        for (char ch : r) row.push_back(ch - '0');
        g.push_back(row);
    }
    return g;
}

// '#' walkable, anything else not; the codes are worked out as a build would give them.
inline Map::Grid walkable(const std::vector<std::string>& rows) {
    Map::Grid g;
    auto open = [&rows](int r, int c) {
        return r >= 0 && r < static_cast<int>(rows.size()) && c >= 0 &&
               c < static_cast<int>(rows[r].size()) && rows[r][c] == '#';
    };
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        std::vector<int> row;
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            if (!open(r, c)) {
                row.push_back(0);
                continue;
            }
            int n = open(r - 1, c) + open(r + 1, c) + open(r, c - 1) + open(r, c + 1);
            row.push_back(n == 0 ? 9 : n);
        }
        g.push_back(row);
    }
    return g;
}

// The room position of a cell of a grid set by hand, with the top corner put at the origin, so
// that AddElement and DeleteElement can edit it.
inline engine::Vec3 room_position(int column, int row) {
    Map::posUpDot = {0, 0};
    const int columns = Map::arrMap ? static_cast<int>((*Map::arrMap)[0].size()) : 0;
    const float s = static_cast<float>(column - (columns - 1));
    return {(s + static_cast<float>(row)) / 2, (s - static_cast<float>(row)) / 2, 0};
}

inline std::vector<std::string> text(const Map::Grid& g) {
    std::vector<std::string> out;
    for (const auto& row : g) {
        std::string line;
        for (int code : row) line += std::to_string(code);
        out.push_back(line);
    }
    return out;
}

}  // namespace map_test
