// One frame of a scene of N objects, each with one behaviour doing a small per-frame update, beside
// the same work on a plain array: the cost of the engine's frame loop per object. The honest
// reference reads the frame time once, as hand-written code would; the second reference calls the
// out-of-line time accessor per element, as a behaviour does, to show how much of the gap that is.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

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

void per_object(benchmark::State& state) {
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SceneFrame(benchmark::State& state) {
    engine::log::set_echo(false);
    engine::register_class<MoverBehaviour>("BenchMover");
    engine::Scene scene;
    engine::Object* root = scene.create_object("Root");
    for (std::int64_t i = 0; i < state.range(0); ++i)
        scene.create_object("o", root)->add_component<MoverBehaviour>();
    engine::run_frame(scene, {});  // starts
    for (auto _ : state) engine::run_frame(scene, {});
    per_object(state);
}

void BM_PlainArray(benchmark::State& state) {
    std::vector<Mover> movers(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        engine::time::advance(1.0f / 60.0f);
        const float dt = engine::time::delta();
        for (Mover& m : movers) m.step(dt);
        benchmark::DoNotOptimize(movers.data());
    }
    per_object(state);
}

void BM_PlainArrayDeltaPerElement(benchmark::State& state) {
    std::vector<Mover> movers(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        engine::time::advance(1.0f / 60.0f);
        for (Mover& m : movers) m.step(engine::time::delta());
        benchmark::DoNotOptimize(movers.data());
    }
    per_object(state);
}

void object_counts(benchmark::internal::Benchmark* b) {
    b->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_SceneFrame)->Apply(object_counts);
BENCHMARK(BM_PlainArray)->Apply(object_counts);
BENCHMARK(BM_PlainArrayDeltaPerElement)->Apply(object_counts);

}  // namespace

BENCHMARK_MAIN();
