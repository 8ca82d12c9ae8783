// The dialogue phrase reader on arbitrary bytes: every phrase cut, summarised, read as a choice and read
// step by step to its end, which must come within a bound of steps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dialogue/phrase_reader.h"
#include "dialogue/text16.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::timed([&] {
        const dialogue_format::PhraseFile file = dialogue_format::read_phrase_file(bytes);
        for (const std::string& phrase : file.phrases) {
            const std::u16string text = dialogue_text::to16(phrase);
            dialogue_format::summarise_phrase(text);
            dialogue_format::read_choice(text);
            std::size_t at = 0, steps = 0;
            for (;;) {
                const dialogue_format::Step step = dialogue_format::read_step(text, at);
                if (step.kind == dialogue_format::Step::Kind::finished) break;
                if (++steps > 2 * text.size() + 2) std::abort();  // reading must always reach the end
                at = step.next;
            }
        }
    });
    return 0;
}
