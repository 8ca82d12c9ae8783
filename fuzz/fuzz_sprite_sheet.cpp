// The sprite-sheet reader on arbitrary bytes, with the fixture's image beside it: a content error or a
// sheet whose frames are checked against the image, never a crash.
#include <cstddef>
#include <cstdint>

#include "engine/content/content_error.h"
#include "engine/content/sprite_sheet.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path root = [] {
        const std::filesystem::path r = fuzz::scratch() / "content";
        std::filesystem::create_directories(r / "sprites");
        std::filesystem::copy_file(std::filesystem::path(FIXTURE_CONTENT) / "sprites/shapes.png",
                                   r / "sprites/shapes.png");
        return r;
    }();
    fuzz::write_file(root / "sprites/fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::timed([] {
        try {
            engine::SpriteSheet sheet = engine::SpriteSheet::read(root / "sprites/fuzz.json", "fuzz.json", root);
            sheet.check_frames_inside(100, 34, "fuzz.json");
        } catch (const engine::ContentError&) {
        }
    });
    return 0;
}
