#include "world/path_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/float_text.h"

namespace path_search {

namespace {

using engine::Vec2;

struct Cell {
    int row;
    int col;
};

// Grid positions are x = column, y = row. The target test and the dead-end test truncate; the
// walkability tests round half to even (nearbyint under the default rounding mode).
Cell truncated(Vec2 p) {
    return {static_cast<int>(std::trunc(p.y)), static_cast<int>(std::trunc(p.x))};
}

Cell rounded(Vec2 p) {
    return {static_cast<int>(std::nearbyint(p.y)), static_cast<int>(std::nearbyint(p.x))};
}

bool inside(const Grid& grid, Cell c) {
    return c.row >= 0 && c.row < static_cast<int>(grid.size()) && c.col >= 0 &&
           c.col < static_cast<int>(grid[c.row].size());
}

// Outside the grid every cell reads as not walkable.
int code_at(const Grid& grid, Cell c) {
    return inside(grid, c) ? grid[c.row][c.col] : 0;
}

bool contains(const std::vector<char16_t>& list, char16_t d) {
    return std::find(list.begin(), list.end(), d) != list.end();
}

bool contains(const std::u16string& s, char16_t d) {
    return s.find(d) != std::u16string::npos;
}

char16_t reverse(char16_t d) {
    switch (d) {
        case u'U':
            return u'D';
        case u'D':
            return u'U';
        case u'L':
            return u'R';
        case u'R':
            return u'L';
        default:
            return u'N';
    }
}

bool same_position(Vec2 a, Vec2 b) {
    constexpr float eps = 0.00001f;
    return (a - b).sqr_length() < eps * eps;
}

// One open branch point of the search.
struct BranchEntry {
    std::size_t wayLength;
    int count;  // walkable neighbours still untried
    std::u16string tried;
    Vec2 cell;  // where it was opened; backing out to it always lands here
};

// What decides the rest of a search at the top of its loop: the position, the last direction,
// whether no step was taken yet, and the top branch entry. Entries below the top are read only
// after the top is popped, and the way string only through the cells of the entries.
struct LoopKey {
    std::uint32_t x, y;
    char16_t ld;
    bool first;
    bool hasTop;
    std::uint32_t topX, topY;
    int topCount;
    std::u16string topTried;
    bool operator==(const LoopKey&) const = default;
};

struct LoopKeyHash {
    std::size_t operator()(const LoopKey& k) const noexcept {
        std::size_t h = std::hash<std::u16string>()(k.topTried);
        auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(k.x);
        mix(k.y);
        mix(k.ld);
        mix((k.first ? 1u : 0u) | (k.hasTop ? 2u : 0u));
        mix(k.topX);
        mix(k.topY);
        mix(static_cast<std::uint32_t>(k.topCount));
        return h;
    }
};

// Ends searches that can never end. The search is a deterministic machine over (loop key, stack).
// If a key comes back while the top entry it was seen with has not been popped since, everything
// the search reads from the second visit on mirrors what it read from the first, so it repeats the
// same stretch forever and never reaches the target. Any endless search meets such a pair (the
// keys are finite), and a search that ends never does, so the cut changes no other result.
class EndlessSearchGuard {
public:
    // True when this visit repeats an earlier one that is still valid.
    bool repeats(const LoopKey& key, std::size_t height) {
        auto it = seen_.find(key);
        if (it != seen_.end() && it->second.height <= height &&
            it->second.epoch == epochs_[it->second.height])
            return true;
        if (epochs_.size() <= height) epochs_.resize(height + 1, 0);
        seen_[key] = {height, epochs_[height]};
        return false;
    }
    // The entry at this height (1-based) was popped: visits seen with it on top are stale.
    void popped(std::size_t height) {
        if (epochs_.size() <= height) epochs_.resize(height + 1, 0);
        ++epochs_[height];
    }

private:
    struct Visit {
        std::size_t height;
        std::uint64_t epoch;
    };
    std::unordered_map<LoopKey, Visit, LoopKeyHash> seen_;
    std::vector<std::uint64_t> epochs_{0};
};

LoopKey loop_key(Vec2 pos, char16_t ld, bool first, const std::vector<BranchEntry>& stack) {
    LoopKey k{engine::float_bits(pos.x),
              engine::float_bits(pos.y),
              ld,
              first,
              false,
              0,
              0,
              0,
              {}};
    if (!stack.empty()) {
        const BranchEntry& top = stack.back();
        k.hasTop = true;
        k.topX = engine::float_bits(top.cell.x);
        k.topY = engine::float_bits(top.cell.y);
        k.topCount = top.count;
        k.topTried = top.tried;
    }
    return k;
}

}  // namespace

std::string find_way(const Grid& grid, Vec2 start, Vec2 target) {
    Vec2 position = start;
    const Cell targetCell = truncated(target);
    // A target off the grid can never be reached; one alone on its cell neither.
    if (!inside(grid, targetCell) || code_at(grid, targetCell) == 9) return "";

    std::vector<BranchEntry> stack;
    const int startCode = code_at(grid, rounded(position));
    if (startCode >= 2) stack.push_back({0, startCode, u"", position});

    bool first = true;
    char16_t ld = u'N';
    std::vector<char16_t> badDim;
    std::u16string way;
    EndlessSearchGuard guard;

    auto pop_top = [&stack, &guard] {
        guard.popped(stack.size());
        stack.pop_back();
    };

    while (!same_position(position, target)) {
        if (guard.repeats(loop_key(position, ld, first, stack), stack.size())) return "";

        bool opened = false;
        bool resumed = false;
        if (!is_dead_end(grid, position, first)) {
            const int c = code_at(grid, truncated(position));
            if ((first && c > 1) || (!first && c > 2)) {
                // The cell one came from is not counted.
                stack.push_back({way.size(), first ? c : c - 1, u"", position});
                opened = true;
            }
            if (!first) exclude_way_back(ld, badDim);
        } else {
            while (!stack.empty() && stack.back().count == 0) pop_top();
            if (stack.empty()) return "";
            const BranchEntry& top = stack.back();
            while (way.size() > top.wayLength) {
                position = step_back(position, way.back());
                way.pop_back();
            }
            // Whole cells undo exactly; a fractional start may not, and the guard relies on
            // landing on the very position the entry was opened at.
            position = top.cell;
            badDim.assign(top.tried.begin(), top.tried.end());
            opened = true;
            resumed = true;
        }

        // Turn until a step leads onto a walkable cell. The turns only depend on this cell, so a
        // direction coming round again means none of them ever will. No direction at all means all
        // four are excluded (the turning would never stop), or the target lies off the cells within
        // a tenth of this one, where no whole step reaches it: either way there is no way.
        char16_t d = start_direction(target, position, badDim, ld);
        std::u16string turns;
        for (;;) {
            if (d == u'N' || contains(turns, d)) return "";
            turns += d;
            position = step(position, d);
            if (code_at(grid, rounded(position)) != 0) break;
            position = step_back(position, d);
            d = next_direction(d, badDim);
        }

        if (opened) {
            BranchEntry& top = stack.back();
            top.count -= 1;
            if (resumed) {
                top.tried += d;
            } else {
                for (char16_t b : badDim) {
                    if (!contains(top.tried, b)) top.tried += b;
                }
                if (!contains(top.tried, d)) top.tried += d;
            }
        }
        way += d;
        ld = d;
        badDim.clear();
        first = false;
    }

    std::string result;
    result.reserve(way.size());
    for (auto it = way.rbegin(); it != way.rend(); ++it) result += static_cast<char>(*it);
    return result;
}

char16_t start_direction(Vec2 target, Vec2 at, const std::vector<char16_t>& excluded, char16_t last) {
    char16_t dim = u'N';
    float best = 0;
    const float dy = std::fabs(target.y - at.y);
    if (target.y < at.y && dy > 0.1f) {
        dim = u'U';
        best = dy;
    }
    if (target.y > at.y && dy > 0.1f) {
        dim = u'D';
        best = dy;
    }
    const float dx = std::fabs(target.x - at.x);
    if (target.x > at.x && dx > 0.1f && dx > best) {
        dim = u'R';
        best = dx;
    }
    if (target.x < at.x && dx > 0.1f && dx > best) dim = u'L';

    if (!contains(excluded, dim)) return dim;
    if (!contains(excluded, last)) return last;
    return next_direction(last, excluded);
}

char16_t next_direction(char16_t dim, const std::vector<char16_t>& excluded) {
    auto successor = [](char16_t d) -> char16_t {
        switch (d) {
            case u'D':
                return u'L';
            case u'L':
                return u'U';
            case u'U':
                return u'R';
            case u'R':
                return u'D';
            default:
                return u'N';
        }
    };
    // With all four excluded the rotation would never stop: no direction is left.
    for (int i = 0; i < 4; ++i) {
        dim = successor(dim);
        if (dim == u'N') return u'N';
        if (!contains(excluded, dim)) return dim;
    }
    return u'N';
}

void exclude_way_back(char16_t last, std::vector<char16_t>& excluded) {
    const char16_t back = reverse(last);
    if (back != u'N' && !contains(excluded, back)) excluded.push_back(back);
}

Vec2 step(Vec2 at, char16_t d) {
    switch (d) {
        case u'U':
            return {at.x, at.y - 1};
        case u'D':
            return {at.x, at.y + 1};
        case u'L':
            return {at.x - 1, at.y};
        case u'R':
            return {at.x + 1, at.y};
        default:
            return at;
    }
}

Vec2 step_back(Vec2 at, char16_t d) {
    return step(at, reverse(d));
}

bool is_dead_end(const Grid& grid, Vec2 at, bool atStart) {
    return code_at(grid, truncated(at)) == (atStart ? 0 : 1);
}

}  // namespace path_search
