// The whole frame of the demo's busiest room without the GPU: the frame steps and drawing collection,
// while Vera walks between floor tiles tapped in turn. Each frame is timed on its own, so the counters
// show the median and p99 a player's frame costs, not only the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/draw_collector.h"

namespace {

using Clock = std::chrono::steady_clock;

// The room with the most objects and areas; the demo has one day so far.
constexpr const char* busiest_floor = "Day_1/Bedroom/Floor";
constexpr int frames_per_tap = 90;  // long enough to walk most of the way

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

void BM_BusiestRoomFrame(benchmark::State& state) {
    engine::log::set_echo(false);
    mindrooms::SessionOptions options;
    options.content = MINDROOMS_CONTENT_DIR;
    options.headless = true;
    options.seed = 3;
    std::string error;
    auto session = mindrooms::GameSession::create(options, &error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Scene& scene = session->scene();
    engine::run_frame(scene, {});  // starts
    const engine::Object* floor = scene.find_path(busiest_floor);
    if (!floor) {
        state.SkipWithError("no floor in the busiest room");
        return;
    }
    // Every seventh tile, so that the walks cross the room.
    std::vector<engine::Vec2> taps;
    for (std::size_t i = 0; i < floor->children().size(); i += 7) {
        const engine::Vec3 p = floor->children()[i]->position();
        taps.push_back({p.x, p.y});
    }
    engine::DrawList list;
    const engine::DrawOptions draw;
    std::vector<double> steps_us, draw_us, whole_us;
    std::size_t frame = 0;
    for (auto _ : state) {
        engine::FrameInput input;
        if (frame % frames_per_tap == 0 && !taps.empty()) {
            const engine::Vec2 at = taps[(frame / frames_per_tap) % taps.size()];
            input.pointer = {{engine::PointerPhase::press, at}, {engine::PointerPhase::release, at}};
        }
        ++frame;
        const auto t0 = Clock::now();
        engine::run_frame(scene, input);
        const auto t1 = Clock::now();
        engine::collect_draw_list(scene, draw, list);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(list.sprites.data());
        steps_us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        draw_us.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        whole_us.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
    }
    state.counters["median_us"] = percentile(whole_us, 0.5);
    state.counters["p99_us"] = percentile(whole_us, 0.99);
    state.counters["steps_median_us"] = percentile(steps_us, 0.5);
    state.counters["draw_median_us"] = percentile(draw_us, 0.5);
    state.counters["sprites"] = static_cast<double>(list.sprites.size());
}
BENCHMARK(BM_BusiestRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
