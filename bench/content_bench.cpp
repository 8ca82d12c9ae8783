// Loading a scene file of N objects, each with a component whose field names another object by path:
// the loader's cost per component must stay flat as N grows (it was quadratic in the path lookups).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene.h"
#include "engine/reflect/registry.h"

namespace {

class Pointer : public engine::Behaviour {
public:
    engine::ObjectRef target;
    static void describe(engine::ClassBuilder<Pointer>& c) { c.field("target", &Pointer::target); }
};

// A content folder with N inactive roots, root i pointing at root N-1-i.
std::filesystem::path write_scene(int n) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mindrooms-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::ofstream out(std::filesystem::path(pattern) / "scene.json");
    out << R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        out << (i ? "," : "") << R"({"name": "O)" << i << R"(", "active": false, "components": [)"
            << R"({"class": "BenchPointer", "fields": {"target": "O)" << (n - 1 - i) << R"("}}]})";
    }
    out << "]}";
    return pattern;
}

void BM_LoadReferences(benchmark::State& state) {
    engine::log::set_echo(false);
    engine::register_class<Pointer>("BenchPointer");
    const int n = static_cast<int>(state.range(0));
    const std::filesystem::path dir = write_scene(n);
    for (auto _ : state) {
        engine::Scene scene;
        engine::Content content = engine::Content::load(dir, nullptr, nullptr, &scene);
        benchmark::DoNotOptimize(content.scene_roots().size());
    }
    state.SetComplexityN(n);
    state.counters["us_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadReferences)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
