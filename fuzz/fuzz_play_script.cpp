// The play-script reader on arbitrary text: a script or its error line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/play/script_reader.h"
#include "engine/core/log.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string name = (fuzz::scratch() / "fuzz.play").string();
    engine::log::set_echo(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::timed([&] {
        engine::log::clear_capture();
        mindrooms::ParsedScript script = mindrooms::parse_play_script(text, name);
        (void)script;
    });
    return 0;
}
