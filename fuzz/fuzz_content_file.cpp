// The content loader on one scene or template file: a content error or a loaded folder, never a crash.
// The first byte picks the file; the folder also holds the fixture's sprites and animation, so inputs
// can name real sprites, clips and controllers.
#include <cstddef>
#include <cstdint>

#include "app/game_classes.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/draw/render_device.h"
#include "fuzz_support.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path d = fuzz::scratch() / "content";
        std::filesystem::create_directories(d);
        for (const char* sub : {"sprites", "animation"})
            std::filesystem::copy(std::filesystem::path(FIXTURE_CONTENT) / sub, d / sub,
                                  std::filesystem::copy_options::recursive);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::log::set_echo(false);
        mindrooms::register_game_classes();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const bool as_template = data[0] & 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::filesystem::remove_all(folder() / "templates");
    if (as_template) {
        fuzz::write_file(folder() / "templates/Fuzz.json", text);
        fuzz::write_file(folder() / "scene.json", R"({"objects": [{"template": "Fuzz"}]})");
    } else {
        fuzz::write_file(folder() / "scene.json", text);
    }
    fuzz::timed([] {
        engine::log::clear_capture();
        engine::Scene scene;
        engine::NullRenderDevice render;
        try {
            engine::Content content = engine::Content::load(folder(), &render, nullptr, &scene);
        } catch (const engine::ContentError&) {
        }
    });
    return 0;
}
