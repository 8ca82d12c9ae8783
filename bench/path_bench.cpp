// Path search and grid build timings. Each search or build is timed on its own so that the
// counters show the median and the worst case, not only the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/Map.h"
#include "world/path_search.h"

namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

struct Pair {
    Vec2 from, to;
};

// Sorts the caller's samples in place. The median is the element at size / 2, the upper of the
// middle two for an even count: index 2 of 4. Without samples no counters are set.
void report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["max_us"] = micros.back();
    state.counters["samples"] = static_cast<double>(micros.size());
}

// Times the search for each pair; counts how many found a way.
void run_searches(benchmark::State& state, const Map::Grid& grid, const std::vector<Pair>& pairs) {
    std::vector<double> micros;
    std::size_t found = 0;
    for (auto _ : state) {
        // Samples and found start again on each pass, so the counters describe the last pass
        // alone, and the list never outgrows one pass of pairs.
        micros.clear();
        found = 0;
        for (const Pair& p : pairs) {
            const auto t0 = Clock::now();
            std::string way = path_search::find_way(grid, p.from, p.to);
            const auto t1 = Clock::now();
            benchmark::DoNotOptimize(way);
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            // An empty string is counted as no way. The pairs are connected by side steps, so
            // found can be compared with samples to spot searches that gave up.
            if (!way.empty()) ++found;
        }
    }
    report(state, micros);
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pairs.size()));
}

// The column becomes x and the row becomes y. connected() turns them back in the same order, as
// label[y][x], so the two must change together.
std::vector<Vec2> walkable_cells(const Map::Grid& g) {
    std::vector<Vec2> cells;
    for (std::size_t r = 0; r < g.size(); ++r)
        for (std::size_t c = 0; c < g[r].size(); ++c)
            if (g[r][c] != 0) cells.push_back({static_cast<float>(c), static_cast<float>(r)});
    return cells;
}

// Connected-component labels, so that only reachable pairs are searched.
std::vector<std::vector<int>> components(const Map::Grid& g) {
    // -1 marks both walls and cells not reached yet. The width is taken from the first row, so the
    // grid needs at least one row and all rows of equal length.
    std::vector<std::vector<int>> label(g.size(), std::vector<int>(g[0].size(), -1));
    int next = 0;
    for (std::size_t r = 0; r < g.size(); ++r) {
        for (std::size_t c = 0; c < g[0].size(); ++c) {
            if (g[r][c] == 0 || label[r][c] >= 0) continue;
            // An explicit stack instead of recursion, so a large open area can't exhaust the call
            // stack.
            std::vector<std::pair<int, int>> open{{static_cast<int>(r), static_cast<int>(c)}};
            label[r][c] = next;
            while (!open.empty()) {
                auto [y, x] = open.back();
                open.pop_back();
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto& s : steps) {
                    int ny = y + s[0], nx = x + s[1];
                    if (ny < 0 || nx < 0 || ny >= static_cast<int>(g.size()) ||
                        nx >= static_cast<int>(g[0].size()))
                        continue;
                    if (g[ny][nx] == 0 || label[ny][nx] >= 0) continue;
                    // Labelled when pushed, not when popped; otherwise a cell with several open
                    // neighbours could be pushed more than once.
                    label[ny][nx] = next;
                    open.push_back({ny, nx});
                }
            }
            ++next;
        }
    }
    return label;
}

// Both points must be walkable: two wall cells both hold -1 and would compare as connected. The
// callers pass only points from walkable_cells().
bool connected(const std::vector<std::vector<int>>& label, Vec2 a, Vec2 b) {
    return label[static_cast<int>(a.y)][static_cast<int>(a.x)] ==
           label[static_cast<int>(b.y)][static_cast<int>(b.x)];
}

// The demo game's bedroom, loaded from content/ and built into a grid the way the game does.
Map::Grid demo_room() {
    mindrooms::register_game_classes();
    engine::Scene scene;
    engine::set_scene(&scene);
    engine::Content content = engine::Content::load(MINDROOMS_CONTENT_DIR, nullptr, nullptr, &scene);
    content.build_scene(scene);
    Map::UpdateMap();
    // Copies the grid out, so the result doesn't depend on the map or on the scene, which ends
    // with this function.
    Map::Grid grid = *Map::arrMap;
    // The current scene is a local object here, so it is unset before it is destroyed.
    engine::set_scene(nullptr);
    return grid;
}

// A 64 x 64 grid: a random maze on the odd cells with one wall in eight knocked out for loops.
Map::Grid maze64() {
    const int n = 64;
    std::vector<std::string> t(n, std::string(n, '0'));
    // The generator's sequence is fixed by the standard and its results are used directly with %,
    // so this seed gives the same maze everywhere.
    std::mt19937 rng(64);
    // Depth-first carving from (1,1) in steps of two, so the rooms keep odd coordinates from 1 to
    // 61, 31 by 31 of them. Each room is entered once, which leaves exactly one way between any
    // two until the walls are knocked out below.
    std::vector<std::pair<int, int>> stack{{1, 1}};
    t[1][1] = '#';
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        std::vector<std::pair<int, int>> next;
        const int steps[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
        for (auto& s : steps) {
            int nr = r + s[0], nc = c + s[1];
            if (nr > 0 && nc > 0 && nr < n - 1 && nc < n - 1 && t[nr][nc] == '0') next.push_back({nr, nc});
        }
        // A dead end: go back to the previous room and try its other sides. The carving ends when
        // the first room has been popped too.
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        auto [nr, nc] = next[rng() % next.size()];
        // Opens the wall halfway between the rooms: from (1,1) to (1,3) that is (1,2).
        t[(r + nr) / 2][(c + nc) / 2] = '#';
        t[nr][nc] = '#';
        stack.push_back({nr, nc});
    }
    for (int r = 1; r < n - 2; ++r)
        for (int c = 1; c < n - 2; ++c)
            if (t[r][c] == '0' && (r + c) % 2 == 1 && rng() % 8 == 0) t[r][c] = '#';
    Map::Grid g(n, std::vector<int>(n, 0));
    auto open = [&](int r, int c) { return r >= 0 && c >= 0 && r < n && c < n && t[r][c] == '#'; };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (!open(r, c)) continue;
            int k = open(r - 1, c) + open(r + 1, c) + open(r, c - 1) + open(r, c + 1);
            // An open cell stores its number of open neighbours, 1 for a dead end and 2 for a
            // corridor. With no neighbours the count would be 0, which reads as a wall, so 9 is
            // stored instead.
            g[r][c] = k == 0 ? 9 : k;
        }
    }
    return g;
}

void BM_DemoRoomAllPairs(benchmark::State& state) {
    const Map::Grid g = demo_room();
    const auto label = components(g);
    std::vector<Pair> pairs;
    for (Vec2 a : walkable_cells(g))
        for (Vec2 b : walkable_cells(g))
            if (!(a == b) && connected(label, a, b)) pairs.push_back({a, b});
    run_searches(state, g, pairs);
}
BENCHMARK(BM_DemoRoomAllPairs)->Unit(benchmark::kMillisecond);

// Every reachable pair of the maze: a few million searches, so one pass only.
void BM_Maze64AllPairs(benchmark::State& state) {
    const Map::Grid g = maze64();
    const auto label = components(g);
    const std::vector<Vec2> cells = walkable_cells(g);
    std::vector<Pair> pairs;
    for (Vec2 a : cells)
        for (Vec2 b : cells)
            if (!(a == b) && connected(label, a, b)) pairs.push_back({a, b});
    state.counters["cells"] = static_cast<double>(cells.size());
    run_searches(state, g, pairs);
}
BENCHMARK(BM_Maze64AllPairs)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UpdateMap4096Tiles(benchmark::State& state) {
    engine::Scene scene;
    engine::set_scene(&scene);
    for (int c = 0; c < 64; ++c) {
        for (int r = 0; r < 64; ++r) {
            engine::Object* t = scene.create_object("Tile");
            t->set_tag("Platform");
            // Lays the tiles out as a diamond: a step in c moves by (0.5, 0.5) and a step in r by
            // (0.5, -0.5), so c 3, r 1 lands on (2, 1).
            t->set_local_position({0.5f * c + 0.5f * r, 0.5f * c - 0.5f * r, 0});
        }
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Map::UpdateMap();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Map::arrMap);
        // Never cleared inside the loop, so here the median and the maximum cover all iterations.
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    report(state, micros);
    engine::set_scene(nullptr);
}
BENCHMARK(BM_UpdateMap4096Tiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
