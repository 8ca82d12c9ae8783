// The whole frame of each room of the demo without the GPU: the frame steps, the sound device's update
// and drawing collection, while Vera walks between floor tiles tapped in turn. Each frame is timed on its own, so the counters
// show the median and p99 a player's frame costs, not only the mean. The game is started on a save
// that continues in the room, as a player's would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/monkey.h"
#include "engine/animation/animation_system.h"
#include "engine/audio/sound_source.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/draw_collector.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Room {
    const char* day;
    const char* name;
};
constexpr Room rooms[] = {{"Day_1", "Bedroom"}, {"Day_1", "Hall"}, {"Day_2", "Yard"}};
constexpr int frames_per_tap = 90;  // long enough to walk most of the way

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

void floor_tiles(const engine::Object& o, std::vector<engine::Vec2>& out) {
    if (o.name().rfind("Tile", 0) == 0) out.push_back(o.position().xy());
    for (const engine::Object* child : o.children()) floor_tiles(*child, out);
}

void BM_RoomFrame(benchmark::State& state) {
    engine::log::set_echo(false);
    const Room& room = rooms[state.range(0)];
    state.SetLabel(std::string(room.day) + "/" + room.name);
    mindrooms::SessionOptions options;
    options.content = MINDROOMS_CONTENT_DIR;
    options.headless = true;
    options.seed = 3;
    options.preset_store = {{"SavedDayName", std::string(room.day)}, {"SavedRoomName", std::string(room.name)}};
    std::string error;
    auto session = mindrooms::GameSession::create(options, &error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Scene& scene = session->scene();
    // The game opens on its main menu: play continues the saved room, a few frames later.
    mindrooms::play_from_main_menu(*session);
    for (int i = 0; i < 30 && !scene.find_path(std::string(room.day)); ++i) engine::run_frame(scene, {});
    engine::run_frame(scene, {});  // starts
    const engine::Object* at = scene.find_path(std::string(room.day) + "/" + room.name);
    if (!at || !at->active_in_hierarchy()) {
        state.SkipWithError("the game did not continue in the room");
        return;
    }
    // Every seventh tile, so that the walks cross the room.
    std::vector<engine::Vec2> tiles, taps;
    floor_tiles(*at, tiles);
    for (std::size_t i = 0; i < tiles.size(); i += 7) taps.push_back(tiles[i]);
    engine::DrawList list;
    const engine::DrawOptions draw;
    std::vector<double> steps_us, draw_us, whole_us;
    std::vector<std::vector<double>> step_us(engine::frame_step_count);
    engine::set_frame_step_timing(true);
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
        // As the game's frame does: sounds play on, so the step sounds end and their objects go.
        if (engine::AudioDevice* audio = engine::audio_device()) audio->update(input.seconds);
        const auto t1 = Clock::now();
        engine::collect_draw_list(scene, draw, list);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(list.sprites.data());
        steps_us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        draw_us.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        whole_us.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
        for (int k = 0; k < engine::frame_step_count; ++k)
            step_us[std::size_t(k)].push_back(engine::last_frame_step_times()[std::size_t(k)]);
    }
    engine::set_frame_step_timing(false);
    // Where the frame goes: the median of each step.
    for (int k = 0; k < engine::frame_step_count; ++k) {
        std::string name = engine::frame_step_name(static_cast<engine::FrameStep>(k));
        std::replace(name.begin(), name.end(), ' ', '_');
        state.counters[name + "_us"] = percentile(step_us[std::size_t(k)], 0.5);
    }
    state.counters["median_us"] = percentile(whole_us, 0.5);
    state.counters["p99_us"] = percentile(whole_us, 0.99);
    state.counters["steps_median_us"] = percentile(steps_us, 0.5);
    state.counters["draw_median_us"] = percentile(draw_us, 0.5);
    state.counters["sprites"] = static_cast<double>(list.sprites.size());
    state.counters["tap_points"] = static_cast<double>(taps.size());
    state.counters["objects"] = static_cast<double>(scene.live_object_count());
    state.counters["animators"] = static_cast<double>(engine::animation_system().live_count());
}
BENCHMARK(BM_RoomFrame)->DenseRange(0, std::size(rooms) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
