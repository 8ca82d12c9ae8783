// The Tiled map reader (TMX or JSON) on arbitrary bytes, every external tileset read as the demo's: a map
// or a content error, never a crash.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/content_error.h"
#include "engine/content/tiled/tiled_map_reader.h"
#include "fuzz_support.h"

namespace {

std::string demo_tileset() {
    std::ifstream in(DEMO_CONTENT "/rooms/tiles.tsx", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string tileset = demo_tileset();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::TilesetFiles tilesets = [](const std::string&) {
        return engine::TilesetFile{tileset, "tiles.tsx"};
    };
    fuzz::timed([&] {
        try {
            engine::TiledMap map = engine::read_tiled_map(bytes, "fuzz.tmx", tilesets);
            (void)map;
        } catch (const engine::ContentError&) {
        }
    });
    return 0;
}
