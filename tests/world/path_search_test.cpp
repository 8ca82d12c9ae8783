// The path search: direction helpers, the way strings of known rooms, failures, the end of
// searches that would otherwise run for ever, and the `Map` operations that hand it the game's grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/reflect/registry.h"
#include "map_test_grid.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/path_search.h"
#include "world/world_classes.h"

namespace {

using engine::Vec2;

// Runs the path search on hand-drawn rooms with exact expected ways, then on random floors with a
// second, step-limited search as the judge. Cells are Vec2(column, row) with rows growing
// downwards, and a way string holds its steps last first, so the last letter is the first step to
// take. Several tests write class-level state such as Map::arrMap and Character::Way, and one
// expects no way at its start, so the context is reset before and after a test.
class PathSearch : public testing::Test {
protected:
    void SetUp() override {
        register_world_classes();
        engine::context().reset();
    }
    void TearDown() override { engine::context().reset(); }
    static std::string way(const Map::Grid& grid, Vec2 from, Vec2 to) {
        return path_search::find_way(grid, from, to);
    }
};

// The cells a way string walks over, taking the letters last first.
std::vector<Vec2> walk(const std::string& w, Vec2 from) {
    // The start goes in first, so the result has one cell more than the way has letters and back()
    // is valid for an empty way too. For "RRRRRDD" from (1, 1) the walk goes down to (1, 3), then
    // right to (6, 3).
    std::vector<Vec2> cells{from};
    for (auto it = w.rbegin(); it != w.rend(); ++it) cells.push_back(path_search::step(cells.back(), *it));
    return cells;
}

// Breadth-first search over cells whose code is not 0, written without path_search so that it can
// serve as a check on it. The grid needs at least one row and `from` must lie inside it, because
// both are indexed without a test.
bool reachable(const Map::Grid& g, Vec2 from, Vec2 to) {
    const int rows = static_cast<int>(g.size()), cols = static_cast<int>(g[0].size());
    std::vector<std::vector<bool>> seen(rows, std::vector<bool>(cols, false));
    std::deque<std::pair<int, int>> open{{static_cast<int>(from.y), static_cast<int>(from.x)}};
    seen[open.front().first][open.front().second] = true;
    while (!open.empty()) {
        auto [r, c] = open.front();
        open.pop_front();
        if (r == static_cast<int>(to.y) && c == static_cast<int>(to.x)) return true;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& s : steps) {
            int nr = r + s[0], nc = c + s[1];
            // The range tests stand first because seen and g may be indexed only after them. A
            // cell is marked when it is queued, not when it is taken out, so it enters the queue
            // once.
            if (nr < 0 || nc < 0 || nr >= rows || nc >= cols || seen[nr][nc] || g[nr][nc] == 0) continue;
            seen[nr][nc] = true;
            open.push_back({nr, nc});
        }
    }
    return false;
}

// From (1, 1) the target (5, 3) is four columns and two rows off, so the search goes right. At (3,
// 1) both distances are 2, the tie goes to the vertical and it turns down the stem.
const std::vector<std::string> kDetour = {
    "0000000", "0#####0", "000#000", "000###0", "0000000",
};
// From (1, 1) to (6, 3) five columns outweigh two rows, so the search first runs right into the
// dead end at (5, 1). It backs out to the start and goes down instead; the abandoned steps leave
// no letters in the expected "RRRRRDD".
const std::vector<std::string> kDeadEndFirst = {
    "00000000", "0#####00", "0#000000", "0######0", "00000000",
};
const std::vector<std::string> kOpenBlock = {
    "0000000", "0#####0", "0#####0", "0#####0", "0#####0", "0#####0", "0000000",
};
// Two groups without a loop and without a connection.
const std::vector<std::string> kTwoGroups = {
    "00000000",
    "0###0##0",
    "0#000#00",
    "00000000",
};
// A ring around a cell that is no floor.
const std::vector<std::string> kRing = {
    "00000", "0###0", "0#0#0", "0###0", "00000",
};
// A ring with spurs, and a separate strip the target lies on.
const std::vector<std::string> kRingAndStrip = {
    "0000000000", "0####00##0", "0#00#00000", "0####00##0", "00#0000000", "0000000000",
};

// Two floors on which the search comes back to a cell in the same way and with a branch point of
// the same cell and tries on top, but only after backing out past the first one: it still ends.
const std::vector<std::string> kComesBackAfterBackingOut = {
    "00000000", "0##00000", "00#0#0#0", "0##00##0", "0#00#000", "0#00#0#0",
    "00###0#0", "0#0#0##0", "0####0#0", "0##0###0", "00000000",
};
// A way need not be the shortest and may cross itself. From (4, 3) the expected one goes up, round
// through the right-hand part and back over (4, 3) before it steps right and down to (5, 4):
// twenty letters where two steps would do.
const std::vector<std::string> kComesBackAcrossTheRoom = {
    "000000000000", "0##0#####0#0", "00#0#0#0##00", "0#####0####0",
    "00#00#000000", "000#000####0", "0###00#####0", "000000000000",
};

// The name ends up in the gtest test name, so it has to be unique and free of spaces and
// punctuation.
struct WayCase {
    const char* name;
    const std::vector<std::string>* rows;
    Vec2 from;  // (column, row)
    Vec2 to;
    const char* expected;
};

class KnownWays : public PathSearch, public testing::WithParamInterface<WayCase> {};

TEST_P(KnownWays, GiveTheExactWayString) {
    const WayCase& c = GetParam();
    EXPECT_EQ(way(map_test::walkable(*c.rows), c.from, c.to), c.expected);
}

// The empty string stands for two outcomes, already on the target and no way found, so the result
// alone does not tell them apart. TieGoesVertical, read from its end, is D, R, D, R: at (1, 1) and
// again at (2, 2) the two distances are equal and the vertical step wins.
INSTANTIATE_TEST_SUITE_P(
    Rooms, KnownWays,
    testing::Values(
        WayCase{"DetourDownTheStem", &kDetour, {1, 1}, {5, 3}, "RRDDRR"},
        WayCase{"DetourFromTheFarEnd", &kDetour, {5, 1}, {5, 3}, "RRDDLL"},
        WayCase{"BacksOutOfTheDeadEnd", &kDeadEndFirst, {1, 1}, {6, 3}, "RRRRRDD"},
        WayCase{"DeadEndLayoutBackwards", &kDeadEndFirst, {6, 3}, {1, 1}, "UULLLLL"},
        WayCase{"TieGoesVertical", &kOpenBlock, {1, 1}, {3, 3}, "RDRD"},
        WayCase{"StartIsTarget", &kOpenBlock, {2, 2}, {2, 2}, ""},
        WayCase{"StartIsTargetOffTheFloor", &kOpenBlock, {0, 0}, {0, 0}, ""},
        WayCase{"NoConnection", &kTwoGroups, {1, 2}, {5, 1}, ""},
        WayCase{"NoConnectionBackwards", &kTwoGroups, {6, 1}, {3, 1}, ""},
        WayCase{"StartNotWalkable", &kOpenBlock, {0, 3}, {3, 3}, ""},
        WayCase{"TargetOffTheGrid", &kOpenBlock, {1, 1}, {30, 1}, ""},
        WayCase{"TargetNotWalkable", &kOpenBlock, {1, 1}, {6, 3}, ""},
        WayCase{"LoopAroundAHole", &kRing, {1, 1}, {2, 2}, ""},
        WayCase{"LoopAroundAHoleFromTheSide", &kRing, {2, 3}, {2, 2}, ""},
        WayCase{"AcrossTheRing", &kRing, {1, 1}, {3, 3}, "RRDD"},
        WayCase{"RingWithSpursToAnotherStrip", &kRingAndStrip, {1, 1}, {8, 3}, ""},
        WayCase{"RingWithSpursFromTheSpur", &kRingAndStrip, {2, 4}, {7, 1}, ""},
        WayCase{"ComesBackAfterBackingOut", &kComesBackAfterBackingOut, {3, 8}, {6, 5}, "UUUURRDRRURDLL"},
        WayCase{"ComesBackAfterBackingOutFurther",
                &kComesBackAfterBackingOut,
                {4, 9},
                {6, 5},
                "UUUURRDRRURDLLLU"},
        WayCase{"ComesBackAcrossTheRoom", &kComesBackAcrossTheRoom, {4, 3}, {5, 4}, "DRDDLLLLUULDRDRRRRUU"}),
    [](const testing::TestParamInfo<WayCase>& info) { return std::string(info.param.name); });

// A floor cell without walkable neighbours has code 9, which is no count of directions. A start
// with that code is neither a dead end nor able to step anywhere, so turning from R to D, L, U and
// R again would go on without a stop of its own.
TEST_F(PathSearch, IsolatedCellsEndTheSearchAtOnce) {
    const auto g = map_test::walkable({
        "000000",
        "0#0##0",
        "000000",
    });
    EXPECT_EQ(way(g, {3, 1}, {1, 1}), "") << "target alone on its cell";
    EXPECT_EQ(way(g, {1, 1}, {4, 1}), "") << "start alone on its cell";
    EXPECT_EQ(way(g, {1, 1}, {1, 1}), "") << "standing on it";
}

// The Map operations keep their names and read the game's grid and the character's two cells.
TEST_F(PathSearch, MapOperationsSearchTheClassLevelGrid) {
    const auto g = map_test::walkable(kDeadEndFirst);
    Map::arrMap = g;
    Character::PosInMap = {1, 1};
    Character::FinalPosInMap = {6, 3};
    // A way that differs from the expected result, so that a GetNewWay that stored its result
    // would show up below.
    Character::Way = "LL";
    EXPECT_EQ(Map::GetNewWay(), "RRRRRDD");
    EXPECT_EQ(*Map::arrMap, g);
    EXPECT_EQ(Character::Way, std::optional<std::string>("LL")) << "the result is returned, not stored";
    EXPECT_EQ(Character::PosInMap, Vec2(1, 1));
    // The target is not passed in: five columns against two rows to FinalPosInMap give R.
    EXPECT_EQ(Map::GetStartDim({1, 1}, {}, u'N'), u'R') << "heads for FinalPosInMap";
    EXPECT_TRUE(Map::isDeadlock({5, 1}, false)) << "the end of the top corridor";

    // Without a grid a cell counts as code 0. That is a dead end for a start, but a later cell is
    // one only with code 1, hence the two different answers for the same cell.
    Map::arrMap.reset();
    EXPECT_EQ(Map::GetNewWay(), "") << "no grid, no way";
    EXPECT_TRUE(Map::isDeadlock({1, 1}, true)) << "without a grid no cell is floor";
    EXPECT_FALSE(Map::isDeadlock({1, 1}, false));
}

struct NextDimCase {
    char16_t dim;
    std::u16string bad;
    char16_t expected;
};

// The turning order is R, D, L, U and round again, leaving out excluded letters. From D without L
// and U it reaches R; from U with the other three excluded it comes full circle to U. With all
// four excluded, or from an unknown letter, the answer is N.
TEST_F(PathSearch, GetNextDimTurnsPastExcludedDirections) {
    const NextDimCase cases[] = {
        {u'D', u"L", u'U'}, {u'R', u"", u'D'},     {u'N', u"", u'N'},   {u'D', u"", u'L'},
        {u'L', u"", u'U'},  {u'U', u"", u'R'},     {u'D', u"LU", u'R'}, {u'U', u"RDL", u'U'},
        {u'X', u"", u'N'},  {u'R', u"DLUR", u'N'},
    };
    for (const auto& c : cases) {
        std::vector<char16_t> bad(c.bad.begin(), c.bad.end());
        EXPECT_EQ(path_search::next_direction(c.dim, bad), c.expected)
            << "from " << static_cast<char>(c.dim) << " without " << std::string(c.bad.begin(), c.bad.end());
    }
}

struct StartDimCase {
    Vec2 at;
    Vec2 target;
    std::u16string bad;
    char16_t ld;
    char16_t expected;
};

// Three choices are tried in order: the direction of the longer distance, then straight on in the
// last direction, then the turning order after it. For (1, 1) to (3, 3) that gives D, then R once
// D is excluded, then L once R is excluded as well.
TEST_F(PathSearch, GetStartDimHeadsAlongTheLongerDistance) {
    const StartDimCase cases[] = {
        {{1, 1}, {3, 3}, u"", u'N', u'D'},    // tie: vertical
        {{1, 1}, {3, 3}, u"D", u'R', u'R'},   // excluded: straight on
        {{1, 1}, {3, 3}, u"DR", u'R', u'L'},  // straight on excluded too: rotation after R
        {{3, 3}, {1, 1}, u"", u'N', u'U'},    // tie, upwards
        {{4, 2}, {1, 1}, u"", u'N', u'L'},    // columns win
        {{1, 4}, {2, 1}, u"", u'N', u'U'},    // rows win
        {{1, 1}, {3, 1}, u"", u'N', u'R'},
        {{2, 2}, {2.05f, 2.05f}, u"", u'R', u'N'},  // within 0.1: no preference
        {{1, 1}, {1, 3}, u"D", u'N', u'N'},         // nothing to fall back on
    };
    for (const auto& c : cases) {
        std::vector<char16_t> bad(c.bad.begin(), c.bad.end());
        // The target comes before the current cell in this call, the other way round than in the
        // case table; swapped, the directions would be reversed.
        EXPECT_EQ(path_search::start_direction(c.target, c.at, bad, c.ld), c.expected)
            << "at " << c.at.x << "," << c.at.y << " to " << c.target.x << "," << c.target.y;
    }
}

TEST_F(PathSearch, GetFirstBadDimExcludesTheWayBack) {
    // One list is carried through all the calls, so their order matters: it grows from nothing to
    // L, stays at L on the repeat, then becomes L, U and is left alone by N.
    std::vector<char16_t> bad;
    EXPECT_EQ(Map::GetFirstBadDim(u'R', {9, 9}, bad), (std::vector<char16_t>{u'L'}));
    EXPECT_EQ(Map::GetFirstBadDim(u'R', {0, 0}, bad), (std::vector<char16_t>{u'L'})) << "only once";
    EXPECT_EQ(Map::GetFirstBadDim(u'D', {0, 0}, bad), (std::vector<char16_t>{u'L', u'U'}));
    EXPECT_EQ(&Map::GetFirstBadDim(u'N', {0, 0}, bad), &bad) << "the same list comes back";
    EXPECT_EQ(bad.size(), 2u) << "no step, nothing to exclude";
}

TEST_F(PathSearch, StepsMoveOneCellAndBack) {
    const struct {
        char16_t d;
        Vec2 next;
    } cases[] = {{u'U', {3, 1}}, {u'D', {3, 3}}, {u'L', {2, 2}},
                 {u'R', {4, 2}}, {u'N', {3, 2}}, {u'Q', {3, 2}}};
    for (const auto& c : cases) {
        EXPECT_EQ(Map::GetNextCheckPos({3, 2}, c.d), c.next) << static_cast<char>(c.d);
        // Undoing a step has to give back exactly the cell it started from, as a search that backs
        // out retraces its letters one by one. Letters that are no direction leave the cell
        // unchanged both ways.
        EXPECT_EQ(Map::GetLessCheckPos(c.next, c.d), Vec2(3, 2)) << static_cast<char>(c.d);
    }
}

TEST_F(PathSearch, DeadEndTestDependsOnTheStart) {
    // Code 0 is a dead end only for the start and code 1 only for a later cell. Fractions are cut
    // off, not rounded: (1.7, 1.2) means cell (1, 1) with code 1, where rounding would pick (2, 1)
    // with code 2. A cell off the grid counts as code 0.
    const Map::Grid g = map_test::codes({"0000", "0120", "0900", "0000"});
    const struct {
        Vec2 at;
        bool start;
        bool expected;
    } cases[] = {{{0, 0}, true, true},         {{0, 0}, false, false},      {{1, 1}, true, false},
                 {{1, 1}, false, true},        {{2, 1}, false, false},      {{1, 2}, false, false},
                 {{2.7f, 1.9f}, false, false}, {{1.7f, 1.2f}, false, true}, {{-5, 1}, true, true}};
    for (const auto& c : cases)
        EXPECT_EQ(path_search::is_dead_end(g, c.at, c.start), c.expected)
            << c.at.x << "," << c.at.y << " start " << c.start;
}

// The step to take next is the last letter, so "DRU" loses its U. No way at all and an empty way
// are different states: WayStep keeps either as it is, and ClearWay leaves an empty way, not none.
TEST_F(PathSearch, WayStepDropsTheNextStep) {
    Map::WayStep();
    EXPECT_FALSE(Character::Way) << "no way yet: stays none";
    Character::Way = "DRU";
    Map::WayStep();
    EXPECT_EQ(Character::Way, std::optional<std::string>("DR"));
    Character::Way = "";
    Map::WayStep();
    EXPECT_EQ(Character::Way, std::optional<std::string>(""));
    Map::ClearWay();
    EXPECT_EQ(Character::Way, std::optional<std::string>(""));
    Character::Way = "RR";
    Map::ClearWay();
    EXPECT_EQ(Character::Way, std::optional<std::string>(""));
}

// A transcription of the search with nothing but a step limit, to check that ending endless
// searches early never changes a search that ends by itself. The random test checks that the
// searches that end stay far below the limit, so one still going after it is going round for good.
constexpr int kReferenceSteps = 400;

// Heads for the target cell by cell and keeps a stack of branch points to return to at a dead end.
// gave_up tells a search that was cut off from one that found no way, since both return an empty
// string; steps_taken lets the caller check the limit.
std::string unbounded_search(const Map::Grid& g, Vec2 pos, Vec2 target, bool& gave_up, int& steps_taken) {
    gave_up = false;
    steps_taken = 0;
    auto code = [&g](Vec2 p) {
        int r = static_cast<int>(p.y), c = static_cast<int>(p.x);
        if (r < 0 || c < 0 || r >= static_cast<int>(g.size()) || c >= static_cast<int>(g[0].size())) return 0;
        return g[r][c];
    };
    // Tested before the start is compared with the target, so standing on such a cell gives an
    // empty way as well.
    if (code(target) == 9) return "";
    // A branch point: len is the length of the way on arrival, which says how many steps to undo,
    // count is the number of tries left, and tried holds the directions not to take again.
    struct Entry {
        std::size_t len;
        int count;
        std::u16string tried;
    };
    std::vector<Entry> stack;
    // The start gets this entry and, with a code above 1, a second one in the first round. With
    // code 2 the stack then holds two entries of two tries, and the first step is charged to the
    // upper one.
    if (code(pos) >= 2) stack.push_back({0, code(pos), u""});
    bool first = true;
    char16_t ld = u'N';
    std::vector<char16_t> bad;
    std::u16string w;
    for (int steps = 0; !(pos == target); steps_taken = ++steps) {
        if (steps > kReferenceSteps) {
            gave_up = true;
            return "";
        }
        int c = code(pos);
        bool opened = false, resumed = false;
        if (!(first ? c == 0 : c == 1)) {
            // On arrival one neighbour is the way back, so a junction with code 3 leaves two tries
            // and a corner with code 2 needs no entry. The start has no way back and keeps its
            // full code.
            if ((first && c > 1) || (!first && c > 2)) {
                stack.push_back({w.size(), first ? c : c - 1, u""});
                opened = true;
            }
            if (!first) path_search::exclude_way_back(ld, bad);
        } else {
            while (!stack.empty() && stack.back().count == 0) stack.pop_back();
            if (stack.empty()) return "";
            // Going back to the branch point's length restores its cell. The position must be
            // moved before the letter is dropped, because the letter says which step to undo.
            while (w.size() > stack.back().len) {
                pos = path_search::step_back(pos, w.back());
                w.pop_back();
            }
            // The exclusions now come from the branch point, not from the last step. The last
            // direction ld is kept, so it still takes part in choosing where to go next.
            bad.assign(stack.back().tried.begin(), stack.back().tried.end());
            opened = resumed = true;
        }
        // With all four excluded the turning never stops.
        if (bad.size() == 4) {
            gave_up = true;
            return "";
        }
        char16_t d = path_search::start_direction(target, pos, bad, ld);
        int tries = 0;
        while (code(path_search::step(pos, d)) == 0) {
            if (++tries > 50) {
                gave_up = true;
                return "";
            }
            d = path_search::next_direction(d, bad);
        }
        pos = path_search::step(pos, d);
        if (opened) {
            // The entry being charged is on top in both cases: it was either pushed in this round
            // or just returned to. A new entry also records the way back, so that a later return
            // does not take it as a fresh direction.
            auto& top = stack.back();
            --top.count;
            if (resumed) {
                top.tried += d;
            } else {
                for (char16_t b : bad)
                    if (top.tried.find(b) == std::u16string::npos) top.tried += b;
                if (top.tried.find(d) == std::u16string::npos) top.tried += d;
            }
        }
        w += d;
        ld = d;
        // Exclusions hold only for the cell just left; the next round starts with an empty list
        // and adds its own way back.
        bad.clear();
        first = false;
    }
    return std::string(w.rbegin(), w.rend());
}

// Random floors: a grid with a border ring of 0 and roughly `density` of the inner cells walkable.
Map::Grid random_floor(std::mt19937& rng, int rows, int cols, int density_percent) {
    std::vector<std::string> text(rows, std::string(cols, '0'));
    for (int r = 1; r < rows - 1; ++r)
        for (int c = 1; c < cols - 1; ++c)
            if (static_cast<int>(rng() % 100) < density_percent) text[r][c] = '#';
    return map_test::walkable(text);
}

TEST_F(PathSearch, EndingEndlessSearchesChangesNoOtherResult) {
    // The seed is fixed and numbers are drawn with % instead of a library distribution, whose
    // results may differ between standard libraries, so the same floors come up everywhere.
    std::mt19937 rng(2024);
    int found = 0, endless = 0, longest = 0;
    for (int round = 0; round < 48; ++round) {
        Map::Grid g = random_floor(rng, 7 + round % 4, 8 + round % 5, 55 + round % 30);
        if (round >= 40) {
            // A tile added a second time raises its neighbours' codes once more.
            Map::arrMap = g;
            for (int i = 0; i < 3; ++i) {
                const int r = 1 + static_cast<int>(rng() % (g.size() - 2));
                const int c = 1 + static_cast<int>(rng() % (g[0].size() - 2));
                // Only a cell that is floor already is added, which makes it a second addition.
                // Neighbours then have codes above their real number of ways out, so a branch
                // point can have more tries than directions.
                if ((*Map::arrMap)[r][c] != 0) Map::AddElement(map_test::room_position(c, r));
            }
            g = *Map::arrMap;
        }
        std::vector<Vec2> cells;
        for (int r = 0; r < static_cast<int>(g.size()); ++r)
            for (int c = 0; c < static_cast<int>(g[0].size()); ++c)
                if (g[r][c] != 0) cells.push_back({static_cast<float>(c), static_cast<float>(r)});
        for (Vec2 from : cells) {
            for (Vec2 to : cells) {
                bool gave_up = false;
                int steps = 0;
                const std::string expected = unbounded_search(g, from, to, gave_up, steps);
                // Searches that were cut off are left out, as their step count says nothing about
                // how long a search that ends by itself may take.
                if (!gave_up) longest = std::max(longest, steps);
                const std::string got = way(g, from, to);
                if (gave_up) {
                    ++endless;
                    ASSERT_EQ(got, "") << "round " << round << " from " << from.x << "," << from.y << " to "
                                       << to.x << "," << to.y;
                    continue;
                }
                ASSERT_EQ(got, expected) << "round " << round << " from " << from.x << "," << from.y << " to "
                                         << to.x << "," << to.y;
                // An empty result here means no way or start equal to target, which the comparison
                // has already covered. Anything else must also lead over floor cells to the
                // target.
                if (!got.empty()) {
                    ++found;
                    std::vector<Vec2> path = walk(got, from);
                    ASSERT_EQ(path.back(), to);
                    for (Vec2 p : path) ASSERT_NE(g[static_cast<int>(p.y)][static_cast<int>(p.x)], 0);
                }
            }
        }
    }
    // Both kinds must have come up, or the comparison proves nothing; and a search that would end
    // after the reference's limit would hide behind it.
    EXPECT_GT(found, 1000);
    EXPECT_GT(endless, 100);
    // The longest search that ended must stay below 100 steps, a quarter of the 400 allowed.
    EXPECT_LT(longest, kReferenceSteps / 4);
}

// From (2, 2) the search comes down into the centre with 5 - 1 = 4 tries. Down, left and right are
// dead ends and use three of them; with the way back, all four directions are then excluded while
// one try remains. The way is empty although (4, 1) is connected through (2, 1).
TEST_F(PathSearch, NoDirectionLeftEndsTheSearch) {
    // A plus of tiles around (2, 3) whose left arm was added a second time: the centre reads 5, so
    // after trying its four arms it still has a try left but no direction to take.
    Map::arrMap = map_test::walkable({"000000", "00###0", "00#000", "0###00", "00#000", "000000"});
    // The grid must be set before this call, because room_position reads its width: with 6
    // columns, cell (1, 3) becomes (-0.5, -3.5).
    Map::AddElement(map_test::room_position(1, 3));
    ASSERT_EQ((*Map::arrMap)[3][2], 5);
    EXPECT_EQ(way(*Map::arrMap, {2, 2}, {4, 1}), "");
}

TEST_F(PathSearch, LoopFreeFloorsReachEveryConnectedTarget) {
    // Random spanning trees of the odd cells of a 13 x 13 grid: corridors without loops.
    std::mt19937 rng(7);
    for (int round = 0; round < 8; ++round) {
        std::vector<std::string> text(13, std::string(13, '0'));
        std::vector<std::pair<int, int>> stack{{1, 1}};
        text[1][1] = '#';
        while (!stack.empty()) {
            auto [r, c] = stack.back();
            std::vector<std::pair<int, int>> next;
            const int steps[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
            for (auto& s : steps) {
                int nr = r + s[0], nc = c + s[1];
                // Only odd cells not yet opened are candidates, so a cell is joined to the tree
                // once and no loop can arise. The limits keep the outer ring at 0.
                if (nr > 0 && nc > 0 && nr < 12 && nc < 12 && text[nr][nc] == '0') next.push_back({nr, nc});
            }
            if (next.empty()) {
                stack.pop_back();
                continue;
            }
            auto [nr, nc] = next[rng() % next.size()];
            // Opens the cell between the two odd ones: going from (1, 1) to (1, 3) opens (1, 2).
            text[(r + nr) / 2][(c + nc) / 2] = '#';
            text[nr][nc] = '#';
            stack.push_back({nr, nc});
        }
        const Map::Grid g = map_test::walkable(text);
        for (int fr = 1; fr < 12; fr += 2)
            for (int fc = 1; fc < 12; fc += 2)
                for (int tr = 1; tr < 12; tr += 3)
                    for (int tc = 1; tc < 12; tc += 3) {
                        // Steps of three also land on even rows and columns, which are floor only
                        // where a passage was opened.
                        if (g[tr][tc] == 0) continue;
                        Vec2 from(static_cast<float>(fc), static_cast<float>(fr));
                        Vec2 to(static_cast<float>(tc), static_cast<float>(tr));
                        const std::string w = way(g, from, to);
                        ASSERT_TRUE(reachable(g, from, to));
                        // Has to come before the next check, since a start that is the target
                        // rightly gives an empty way.
                        if (from == to) continue;
                        ASSERT_FALSE(w.empty()) << "round " << round;
                        ASSERT_EQ(walk(w, from).back(), to);
                    }
    }
}

}  // namespace
