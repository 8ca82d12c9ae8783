// The navigation grid: the bounding diamond, building from tiles, cell edits and the log output.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"
#include "map_test_grid.h"
#include "rooms/Kamera.h"
#include "rooms/Portal.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/world_classes.h"

namespace {

using engine::Vec2;
using map_test::text;

// Builds grids from tagged tiles and compares them with rows of digits, one digit per cell. Map
// keeps its grid, corners and lists in static members, so the tests call it without an instance,
// and the engine context is reset before and after each test to keep them apart. The usual path is
// to create tiles with tile, run Map::UpdateMap through build, and then edit or query the result.
// A column is a step of (0.5, 0.5) and a row a step of (0.5, -0.5), so x + y fixes the column and
// y - x the row.
class MapGrid : public testing::Test {
protected:
    void SetUp() override {
        register_world_classes();
        engine::register_class<Kamera>("Kamera");
        engine::register_class<Portal>("Portal");
        engine::set_scene(&scene);
        engine::context().reset();
    }
    // The scene is a member and dies with the fixture, so the engine's pointer to it is cleared
    // here, after the context has been reset.
    void TearDown() override {
        engine::context().reset();
        engine::set_scene(nullptr);
    }
    // The tag is what makes an object count as a tile; the name is there for messages.
    engine::Object* tile(Vec2 p, engine::Object* parent = nullptr) {
        engine::Object* o = scene.create_object("Tile", parent);
        o->set_tag("Platform");
        o->set_local_position({p.x, p.y, 3.0f});  // depth plays no part
        return o;
    }
    // All tiles have to exist before UpdateMap runs, because it gathers them from the scene in one
    // pass.
    void build(const std::vector<Vec2>& tiles) {
        for (Vec2 p : tiles) tile(p);
        Map::UpdateMap();
    }
    // Returns everything captured so far, so a test that compares whole outputs clears the capture
    // first.
    static std::vector<std::string> log_lines() {
        std::vector<std::string> out;
        for (const auto& l : engine::log::captured()) out.push_back(l.text);
        return out;
    }
    engine::Scene scene;
};

// Checks the invariant of the grid: each walkable cell holds its walkable-neighbour count, or 9.
void expect_codes_consistent(const Map::Grid& g) {
    // Needs a grid with at least one row, since the width is read from the first.
    const int rows = static_cast<int>(g.size());
    const int cols = static_cast<int>(g[0].size());
    // Cells beyond the edge count as closed, so border cells can be checked without a special
    // case.
    auto open = [&](int r, int c) { return r >= 0 && r < rows && c >= 0 && c < cols && g[r][c] != 0; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (g[r][c] == 0) continue;
            int n = open(r - 1, c) + open(r + 1, c) + open(r, c - 1) + open(r, c + 1);
            // Zero already means not walkable, so a walkable cell with no neighbours needs a code
            // of its own, 9. A line of three reads 1, 2, 1: the ends have one neighbour each and
            // the middle has two.
            EXPECT_EQ(g[r][c], n == 0 ? 9 : n) << "row " << r << ", column " << c;
        }
    }
}

TEST_F(MapGrid, OneTileGivesAThreeByThreeGridWithAnIsolatedCentre) {
    build({{0, 0}});
    // The corners lie one cell beyond the tiles. For a single tile at the origin x + y and y - x
    // both run from -1 to 1, which gives three columns and three rows.
    EXPECT_EQ(Map::posUpDot, Vec2(0, 1));
    EXPECT_EQ(Map::posDownDot, Vec2(0, -1));
    EXPECT_EQ(Map::xScale, 3);
    EXPECT_EQ(Map::yScale, 3);
    ASSERT_TRUE(Map::arrMap);
    EXPECT_EQ(text(*Map::arrMap), (std::vector<std::string>{"000", "090", "000"}));
    EXPECT_FALSE(Map::isNullPos);
    EXPECT_EQ(Map::PlatformsPos, (std::vector<Vec2>{{0, 0}}));
}

TEST_F(MapGrid, TwoNeighbouringTilesPrintExactly) {
    build({{0, 0}, {0.5f, 0.5f}});
    // Here x + y runs from -1 to 2 and y - x from -1 to 1, so there are four columns and three
    // rows. The upper corner solves x + y = 2 and y - x = 1, which is (0.5, 1.5).
    EXPECT_EQ(Map::posUpDot, Vec2(0.5f, 1.5f));
    EXPECT_EQ(Map::posDownDot, Vec2(0, -1));
    EXPECT_EQ(Map::xScale, 4);
    EXPECT_EQ(Map::yScale, 3);

    engine::log::clear_capture();
    // Given a number, PrintMap frames the rows with a numbered heading and an end line; without
    // one it prints the rows alone.
    Map::PrintMap(7);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"7) MAP IS:", "0000", "0110", "0000", "END MAP"}));
    engine::log::clear_capture();
    Map::PrintMap();
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"0000", "0110", "0000"}));
}

TEST_F(MapGrid, PrintMapDotsWritesBothCorners) {
    build({{0, 0}, {0.5f, 0.5f}});
    engine::log::clear_capture();
    Map::PrintMapDots(3);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"3]", "posUpDot.x = 0.5", "posUpDot.y = 1.5",
                                                     "posDownDot.x = 0", "posDownDot.y = -1"}));
}

TEST_F(MapGrid, LineOfThreeLosesItsMiddle) {
    build({{0, 0}, {0.5f, 0.5f}, {1, 1}});
    EXPECT_EQ(text(*Map::arrMap), (std::vector<std::string>{"00000", "01210", "00000"}));
    // Removing the middle also changes its neighbours: each loses its one neighbour and goes from
    // 1 to 9, not to 0, because it is still walkable. Adding it back has to restore all three
    // codes.
    Map::DeleteElement({0.5f, 0.5f, 0});
    EXPECT_EQ(text(*Map::arrMap), (std::vector<std::string>{"00000", "09090", "00000"}));
    Map::AddElement({0.5f, 0.5f, 0});
    EXPECT_EQ(text(*Map::arrMap), (std::vector<std::string>{"00000", "01210", "00000"}));
}

TEST_F(MapGrid, AddingNextToAnIsolatedTileJoinsThem) {
    build({{0, 0}, {1.5f, 1.5f}});
    EXPECT_EQ(text(*Map::arrMap), (std::vector<std::string>{"000000", "090090", "000000"}));
    // The new cell is column 2. Its neighbour in column 1 turns from 9 to 1, while the tile in
    // column 4 keeps its 9 because column 3 is still empty. The depth of -4 has no effect.
    Map::AddElement({0.5f, 0.5f, -4});
    EXPECT_EQ(text(*Map::arrMap), (std::vector<std::string>{"000000", "011090", "000000"}));
}

TEST_F(MapGrid, CornersMapToTheEndsOfTheGrid) {
    // Without a grid the answer is (0, 0), which is also a real index, so the result alone does
    // not tell whether a grid exists.
    EXPECT_EQ(Map::IndexInMap({0, 0}), Vec2(0, 0)) << "no grid";
    build({{0, 0}, {0.5f, 0.5f}, {1, 0}, {0.5f, -0.5f}, {1.5f, -0.5f}});
    const auto cols = static_cast<float>((*Map::arrMap)[0].size());
    const auto rows = static_cast<float>(Map::arrMap->size());
    // The upper corner is the last column of the first row, and the lower corner is the first
    // column of the last row.
    EXPECT_EQ(Map::IndexInMap(Map::posUpDot), Vec2(cols - 1, 0));
    EXPECT_EQ(Map::IndexInMap(Map::posDownDot), Vec2(0, rows - 1));
    // A step of half a unit on both axes is one column; across is one row.
    Vec2 a = Map::IndexInMap({0, 0});
    EXPECT_EQ(Map::IndexInMap({0.5f, 0.5f}), a + Vec2(1, 0));
    EXPECT_EQ(Map::IndexInMap({0.5f, -0.5f}), a + Vec2(0, 1));
    // x + y is 0.75 and y - x is 0.25, so the index moves by 0.75 of a column and back by 0.25 of
    // a row. A caller that wants a cell has to round.
    EXPECT_EQ(Map::IndexInMap({0.25f, 0.5f}), a + Vec2(0.75f, -0.25f)) << "unrounded";
}

TEST_F(MapGrid, RebuildingWithoutChangeGivesTheSameGrid) {
    build({{0, 0}, {0.5f, 0.5f}, {1, 0}, {0.5f, -0.5f}, {1.5f, -0.5f}, {2, 0}});
    // A copy, since the second UpdateMap replaces the grid being compared.
    const Map::Grid before = *Map::arrMap;
    const Vec2 up = Map::posUpDot, down = Map::posDownDot;
    expect_codes_consistent(before);
    Map::UpdateMap();
    EXPECT_EQ(*Map::arrMap, before);
    EXPECT_EQ(Map::posUpDot, up);
    EXPECT_EQ(Map::posDownDot, down);
    EXPECT_EQ(Map::PlatformsPos.size(), 6u) << "the list is emptied before each build";
}

TEST_F(MapGrid, BuildWithoutTilesKeepsAndWidensTheCorners) {
    Map::UpdateMap();
    EXPECT_EQ(text(*Map::arrMap), (std::vector<std::string>{"000", "000", "000"}));

    engine::Object* t = tile({0, 0});
    Map::UpdateMap();
    scene.destroy(t);
    Map::UpdateMap();
    EXPECT_TRUE(Map::isNullPos);
    // With no tile to start from, the build keeps the corners of the previous one and adds the
    // border again: (0, 1) becomes (0, 2) and the lower corner follows. Both sums now run from -2
    // to 2, which makes five by five closed cells.
    EXPECT_EQ(Map::posUpDot, Vec2(0, 2));
    EXPECT_EQ(Map::posDownDot, Vec2(0, -2));
    EXPECT_EQ(text(*Map::arrMap), (std::vector<std::string>(5, "00000")));
}

TEST_F(MapGrid, BuildCountsActiveTilesByLocalPosition) {
    engine::Object* room = scene.create_object("Room");
    // The room's offset must not show in the result, because a tile counts by its position within
    // its parent. Had the inactive tile or the untagged object been counted, the grid would be
    // larger than three by three.
    room->set_local_position({10, -3, 0});
    tile({0, 0}, room);
    tile({0.5f, 0.5f})->set_active(false);
    scene.create_object("NotATile")->set_local_position({5, 5, 0});
    Map::UpdateMap();
    EXPECT_EQ(text(*Map::arrMap), (std::vector<std::string>{"000", "090", "000"}));
}

TEST_F(MapGrid, EditsOffTheGridOrOnItsBorderAreIgnored) {
    Map::AddElement({0, 0, 0});
    Map::DeleteElement({0, 0, 0});
    EXPECT_FALSE(Map::arrMap) << "no grid, nothing to edit";

    build({{0, 0}, {0.5f, 0.5f}});
    const Map::Grid before = *Map::arrMap;
    // The first three points lie off the grid and the last four on its border. For instance (-0.5,
    // 0.5) has x + y = 0 and y - x = 1, which is column 1 of row 0. Border cells stay closed, so
    // every walkable cell has four neighbours inside the grid.
    const Vec2 outside[] = {{20, 20}, {-20, 0}, {0, -20}, {0.5f, 1.5f}, {0, -1}, {-0.5f, 0.5f}, {1, 0}};
    for (Vec2 p : outside) {
        Map::AddElement({p.x, p.y, 0});
        EXPECT_EQ(*Map::arrMap, before) << "add at " << p.x << ", " << p.y;
        Map::DeleteElement({p.x, p.y, 0});
        EXPECT_EQ(*Map::arrMap, before) << "delete at " << p.x << ", " << p.y;
    }
}

TEST_F(MapGrid, EditsKeepEveryCodeRight) {
    // A filled diamond of tiles, then random removals and additions of single cells.
    std::vector<Vec2> tiles;
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < 5; ++r) tiles.push_back({0.5f * c + 0.5f * r, 0.5f * c - 0.5f * r});
    }
    build(tiles);
    // A fixed seed makes a failing sequence repeat exactly.
    std::mt19937 rng(11);
    for (int i = 0; i < 300; ++i) {
        Vec2 p = tiles[rng() % tiles.size()];
        Vec2 cell = Map::IndexInMap(p);
        // The cast cuts off fractions, which is harmless for these points: they lie on the
        // lattice, where the index is whole.
        const int code = (*Map::arrMap)[static_cast<int>(cell.y)][static_cast<int>(cell.x)];
        // Each step flips the chosen cell, so over the run both edits meet crowded, sparse and
        // isolated surroundings.
        if (code == 0)
            Map::AddElement({p.x, p.y, 0});
        else
            Map::DeleteElement({p.x, p.y, 0});
        expect_codes_consistent(*Map::arrMap);
        // The checks in the helper do not stop the test, so the loop stops itself at the first
        // edit that left a wrong code.
        if (HasFailure()) FAIL() << "after edit " << i;
    }
}

TEST_F(MapGrid, DiamondCornersMatchTheClosedFormInAnyOrder) {
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        std::vector<Vec2> dots;
        const int n = 1 + static_cast<int>(rng() % 9);
        for (int i = 0; i < n; ++i) {
            // Lattice points: x + y and y - x whole.
            const int a = static_cast<int>(rng() % 13) - 6;
            // In the dot made from them a is x + y and -b is y - x, so whole a and b always give a
            // lattice point.
            const int b = static_cast<int>(rng() % 13) - 6;
            dots.push_back({0.5f * a + 0.5f * b, 0.5f * a - 0.5f * b});
        }
        // Set to true, it makes the next dot start the corners afresh, so nothing of the previous
        // round remains.
        Map::isNullPos = true;
        float maxS = -1e9f, maxD = -1e9f, minS = 1e9f, minD = 1e9f;
        for (Vec2 p : dots) {
            Map::AddDotForUpdateMap(p, false);
            maxS = std::max(maxS, p.x + p.y);
            maxD = std::max(maxD, p.y - p.x);
            minS = std::min(minS, p.x + p.y);
            minD = std::min(minD, p.y - p.x);
        }
        // A corner is the point with the extreme x + y and the extreme y - x, solved for x and y.
        // Dots (0, 0) and (1, 0) give maxima 1 and 0, hence (0.5, 0.5), and minima 0 and -1, hence
        // (0.5, -0.5). No border is included: that comes with UpdateMap. Halves are exact in
        // floating point, so equality can be asked for.
        ASSERT_EQ(Map::posUpDot, Vec2((maxS - maxD) / 2, (maxS + maxD) / 2)) << "round " << round;
        ASSERT_EQ(Map::posDownDot, Vec2((minS - minD) / 2, (minS + minD) / 2)) << "round " << round;
    }
}

TEST_F(MapGrid, EmptyDotsWidenTheDiamondWithoutBecomingTiles) {
    Map::AddDotForUpdateMap(Vec2(0, 0), false);
    // The flag chooses the list, EmptyPos for true and PlatformsPos for false; the corners widen
    // either way.
    Map::AddDotForUpdateMap(Vec2(1, 1), true);
    EXPECT_EQ(Map::posUpDot, Vec2(1, 1));
    EXPECT_EQ(Map::EmptyPos, (std::vector<Vec2>{{1, 1}}));
    EXPECT_EQ(Map::PlatformsPos, (std::vector<Vec2>{{0, 0}}));

    engine::Object* t = tile({2, 0});
    Map::AddDotForUpdateMap(t, true);
    EXPECT_EQ(Map::EmptyPos.back(), Vec2(2, 0)) << "an object adds its local position";
    scene.destroy(t);
    Map::AddDotForUpdateMap(engine::ObjectRef(t), true);
    EXPECT_EQ(Map::EmptyPos.size(), 2u) << "a destroyed object adds nothing";
}

TEST_F(MapGrid, GetVIsHalfTheDifferenceOfTheDistances) {
    // The corners are set by hand, since GetV needs them but no grid. Its first argument picks the
    // upper corner when true and the lower one when false.
    Map::posUpDot = {1, 2};
    Map::posDownDot = {-1, -3};
    EXPECT_FLOAT_EQ(Map::GetV(true, {4, 1, 9}), 1.0f);    // (|3| - |1|) / 2
    EXPECT_FLOAT_EQ(Map::GetV(true, {1, 5, 0}), 1.5f);    // (|0| - |3|) / 2, absolute
    EXPECT_FLOAT_EQ(Map::GetV(false, {2, -2, 0}), 1.0f);  // (|3| - |1|) / 2
}

TEST_F(MapGrid, ClearMapDropsTheGridAndTheWay) {
    build({{0, 0}, {0.5f, 0.5f}});
    Character::Way = "RRU";
    Map::ClearMap();
    EXPECT_FALSE(Map::arrMap);
    EXPECT_TRUE(Map::PlatformsPos.empty());
    EXPECT_TRUE(Map::isNullPos);
    // The way is set to an empty string and not unset, so code that reads its value still finds
    // one.
    EXPECT_EQ(Character::Way, std::optional<std::string>(""));
    EXPECT_EQ(Map::IndexInMap({0.5f, 0.5f}), Vec2(0, 0));
    engine::log::clear_capture();
    // With no grid PrintMap prints nothing at all.
    Map::PrintMap();
    EXPECT_TRUE(log_lines().empty());
}

struct StartCase {
    bool roomTransition;
    bool spaceTransition;
    bool builds;
};

// Takes the scene and helpers from MapGrid and adds the pair of transition flags as the parameter.
class MapStart : public MapGrid, public testing::WithParamInterface<StartCase> {};

TEST_P(MapStart, FirstFrameBuildsUnlessATransitionWill) {
    Kamera::isTransition = GetParam().roomTransition;
    Portal::isTransition = GetParam().spaceTransition;
    tile({0, 0});
    engine::Object* marker = scene.create_template_object("Marker");
    // Inactive until the marker is assigned and the flags are set, because enabling the map
    // already changes static state.
    engine::Object* mapObject = scene.create_object("Map", nullptr, false);
    mapObject->set_tag("Map");
    auto* map = mapObject->add_component<Map>();
    map->moveMetkaObj = marker;
    mapObject->set_active(true);
    // Start-up has two stages: enabling makes this the active map, while the marker and the grid
    // wait for the first frame.
    EXPECT_EQ(Map::activeMap.get(), map) << "set when enabled";
    EXPECT_FALSE(Map::MoveMetkaObj) << "taken before the first frame";

    engine::run_frame(scene, {});
    EXPECT_EQ(Map::MoveMetkaObj.get(), marker);
    // Either transition alone is enough to hold back the build on the first frame.
    EXPECT_EQ(Map::arrMap.has_value(), GetParam().builds);
}

INSTANTIATE_TEST_SUITE_P(Transitions, MapStart,
                         testing::Values(StartCase{false, false, true}, StartCase{true, false, false},
                                         StartCase{false, true, false}));

TEST_F(MapGrid, ATileFarFromTheOthersIsLeftOutByNameAndTheGridStaysSmall) {
    // A tile at x = 30000 would stretch both the columns and the rows to about 30000, some 900
    // million cells, so it has to be dropped before the grid is sized.
    for (float far : {3e4f, 1e5f, -1e5f}) {
        SCOPED_TRACE(far);
        engine::context().reset();
        tile({0, 0});
        tile({1, 0.5f});
        engine::Object* stray = tile({far, 0});
        stray->set_name("Stray");
        // Created after the stray, this tile shows that leaving one out does not end the
        // gathering.
        tile({-1, 0.5f});
        Map::UpdateMap();
        ASSERT_TRUE(Map::arrMap);
        // The three remaining tiles span 2 in both x + y and y - x; with the border that makes
        // five cells each way, well within the limit.
        EXPECT_LE(Map::arrMap->size(), 8u);
        EXPECT_LE(Map::arrMap->front().size(), 8u);
        EXPECT_EQ(Map::PlatformsPos.size(), 3u);
        const auto lines = log_lines();
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) {
                                   return l.find("Map: the tile \"Stray\" lies too far") != std::string::npos;
                               }),
                  lines.end());
    }
}

}  // namespace
