// One save of the game into the SQLite store on disk: every key, committed as one transaction.
// Reported as median and worst of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/services/key_value_store.h"
#include "story/SaveManager.h"
#include "story/save_scene.h"

namespace {

void BM_SaveToFile(benchmark::State& state) {
    engine::log::set_echo(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("mindrooms_save_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::set_store(engine::KeyValueStore::open_file(dir / "save.db"));
    {
        story_test::SaveScene s;
        int n = 0;
        for (auto _ : state) {
            s.become(++n);
            SaveManager::Save();
        }
        engine::log::clear_capture();
    }
    engine::set_store(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveToFile)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)  // each repetition is one save, so the worst is a single save's time
    ->Repetitions(200)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace

BENCHMARK_MAIN();
