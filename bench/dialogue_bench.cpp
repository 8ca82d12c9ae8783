// Dialogue timings: reading and cutting a file of 1,000 phrases, and typing a phrase one step per frame
// through the typing behaviour itself. Both must stay far below a frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_classes.h"
#include "dialogue/SayText.h"
#include "dialogue/Talker.h"
#include "dialogue/phrase_reader.h"
#include "dialogue/text16.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/text_label.h"
#include "engine/reflect/registry.h"

namespace {

// A file as the demo writes them: prefixes, commas, commands, jumps and choices, Russian and English.
std::string dialogue_file(int phrases) {
    const char* lines[] = {
        "0) Вера! Наконец-то проснулась. Я дважды стучала, а ты спала как убитая.",
        "1) Doors, rooms, your old bedroom. You said the house was turning over in its sleep.[M2]",
        "S) Ask about the house {House}/Ask about last night {Night}/Say you are fine [B:Fine][M3]",
        "0) Иди спать, милая. Утром напеку блинов, а потом поговорим.[B:Bed]",
    };
    std::string text;
    for (int i = 0; i < phrases; ++i) {
        if (i) text += '\n';
        text += lines[i % 4];
    }
    return text;
}

void BM_ReadAndSplitFile(benchmark::State& state) {
    const std::string file = dialogue_file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        dialogue_format::PhraseFile phrases = dialogue_format::read_phrase_file(file);
        benchmark::DoNotOptimize(phrases);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_ReadAndSplitFile)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of typing is one step of the behaviour; a phrase is typed out step by step, then again.
void BM_TypePhraseStepByStep(benchmark::State& state) {
    mindrooms::register_game_classes();
    engine::registry().reset_class_fields();
    engine::Scene scene;
    engine::set_scene(&scene);
    engine::Object* text = scene.create_object("Text", nullptr, false);
    text->add_component<engine::TextLabel>();
    auto* typing = text->add_component<SayText>();
    text->set_active(true);
    Talker::ActiveSayTextList = std::vector<std::string>{
        "0) Ты пришла поздно, милая, и всё говорила про двери, которые не стоят на месте.[M2]"};
    std::int64_t letters = 0;
    typing->Init();
    for (auto _ : state) {
        if (!SayText::Appearance) {
            Talker::SayIndex = 0;
            typing->set_enabled(true);
            typing->Init();
            SayText::indexSumdol = 3;
        }
        typing->CheckSumbol(false, true);
        ++letters;
    }
    state.counters["steps"] = static_cast<double>(letters);
    scene.clear();
    engine::registry().reset_class_fields();
}
BENCHMARK(BM_TypePhraseStepByStep)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
