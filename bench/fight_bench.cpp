// The busiest frame of a fight beside a still bedroom: the shadow's fight with both worries animating
// and every panel open at once (the choices, the level buttons, the sweeping attack bar, the defence,
// the run notice, both enemies' symbol panels), frame steps and drawing collection, no GPU. Each frame
// is timed on its own, so the counters give the median and p99 a player's frame costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/monkey.h"
#include "engine/animation/animator.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/draw_collector.h"
#include "fight/Attaker.h"
#include "fight/FightSystem.h"
#include "fight/fight_start.h"
#include "rooms/Kamera.h"
#include "world/Character.h"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

std::unique_ptr<mindrooms::GameSession> bedroom_session(std::string* error) {
    engine::log::set_echo(false);
    mindrooms::SessionOptions options;
    options.content = MINDROOMS_CONTENT_DIR;
    options.headless = true;
    options.seed = 3;
    options.preset_store = {{"SavedDayName", std::string("Day_1")}, {"SavedRoomName", std::string("Bedroom")}};
    auto session = mindrooms::GameSession::create(options, error);
    // The game opens on its main menu: play continues the saved bedroom.
    if (session) mindrooms::play_from_main_menu(*session);
    return session;
}

const char* const panels[] = {
    "Camera/FightArena/StandartButtons", "Camera/FightArena/AttakLevels",  "Camera/FightArena/AttakPanel",
    "Camera/FightArena/ProtectPanel",    "Camera/FightArena/RunImpossible", "Camera/FightArena/Fighter_1/FighterAttakPanel",
    "Camera/FightArena/Fighter_2/FighterAttakPanel",
};

// Panels close themselves as their clips end; between timed frames they are opened again, and the
// hit points kept up, so every frame is the busy one.
void keep_busy(engine::Object& fight) {
    for (const char* path : panels) {
        engine::Object* p = fight.find_child(path);
        if (p && !p->active_self()) {
            p->set_active(true);
            if (auto* a = p->get_component<engine::Animator>(); a && a->find_parameter("SpeedLevel")) a->set_integer("SpeedLevel", 3);
        }
    }
    Character::HP = 10;
}

void measure(benchmark::State& state, engine::Scene& scene, engine::Object* fight) {
    engine::DrawList list;
    const engine::DrawOptions draw;
    std::vector<double> steps_us, draw_us, whole_us;
    for (auto _ : state) {
        if (fight) keep_busy(*fight);
        const auto t0 = Clock::now();
        engine::run_frame(scene, {});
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

void BM_BedroomFrame(benchmark::State& state) {
    std::string error;
    auto session = bedroom_session(&error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Scene& scene = session->scene();
    for (int i = 0; i < 120; ++i) engine::run_frame(scene, {});  // the waking clip plays out
    measure(state, scene, nullptr);
}
BENCHMARK(BM_BedroomFrame)->Unit(benchmark::kMicrosecond);

void BM_BusiestFightFrame(benchmark::State& state) {
    std::string error;
    auto session = bedroom_session(&error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Scene& scene = session->scene();
    for (int i = 0; i < 120; ++i) engine::run_frame(scene, {});
    // The shadow's own fight, as its "[T]" would start it.
    const engine::Object* shadow = scene.find_path("Day_1/Memory/Things/At_2_1_Shadow/Shadow");
    const Attaker* attaker = shadow ? shadow->get_component<Attaker>() : nullptr;
    const engine::Object* shadowFight = attaker ? attaker->FightObj.get() : nullptr;
    if (!shadowFight) {
        state.SkipWithError("no fight on the shadow of Day_1/Memory");
        return;
    }
    // As a talker starts it: the room and the day's camera go, the fight comes.
    fight::leave_room();
    if (engine::Object* camera = Kamera::Obj.get()) camera->set_active(false);
    engine::Object* fight = fight::create_fight(*shadowFight);
    for (int i = 0; i < 60; ++i) engine::run_frame(scene, {});  // the fight's opening
    if (FightSystem::Fighters.size() != 2) {
        state.SkipWithError("the fight did not start with its two enemies");
        return;
    }
    keep_busy(*fight);
    for (int i = 0; i < 30; ++i) engine::run_frame(scene, {});  // the panels' openings
    measure(state, scene, fight);
}
BENCHMARK(BM_BusiestFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
