// One frame of a scene with 16,384 objects, each with one behaviour doing a small per-frame update,
// beside the same work on a plain array: the cost of the engine's frame loop per object.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

constexpr int object_count = 16384;

struct Mover {
    float x = 0, v = 1;
    void step(float dt) {
        x += v * dt;
        if (x > 10) v = -v;
        if (x < 0) v = -v;
    }
};

class MoverBehaviour : public engine::Behaviour {
public:
    Mover m;
    void on_frame() override { m.step(engine::time::delta()); }
};

void BM_SceneFrame(benchmark::State& state) {
    engine::log::set_echo(false);
    engine::register_class<MoverBehaviour>("BenchMover");
    engine::Scene scene;
    engine::Object* root = scene.create_object("Root");
    for (int i = 0; i < object_count; ++i) scene.create_object("o", root)->add_component<MoverBehaviour>();
    engine::run_frame(scene, {});  // starts
    for (auto _ : state) engine::run_frame(scene, {});
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * object_count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainArray(benchmark::State& state) {
    std::vector<Mover> movers(object_count);
    for (auto _ : state) {
        engine::time::advance(1.0f / 60.0f);
        for (Mover& m : movers) m.step(engine::time::delta());
        benchmark::DoNotOptimize(movers.data());
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * object_count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainArray)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
