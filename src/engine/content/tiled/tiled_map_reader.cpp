/*
 * Picks the XML or the JSON reader by the first character of the content, not by the file's
 * extension, for maps and external tilesets alike. The functions in tiled_detail turn property
 * values and colours into the form content uses and check the sizes of tiles, maps and layers. An
 * external tileset comes through the caller's TilesetFiles and fills a tileset the caller has
 * already made. Bad input ends in a ContentError that starts with the place it was found.
 */
#include "engine/content/tiled/tiled_map_reader.h"

#include <cctype>
#include <charconv>
#include <type_traits>

#include "engine/content/content_error.h"
#include "engine/content/tiled/tiled_reader_parts.h"
#include "engine/core/float_text.h"

namespace engine {

// The first of several properties with one name wins. The pointer leads into `properties` and
// lasts only as long as that vector is left unchanged.
const TiledProperty* find_property(const TiledProperties& properties, const std::string& name) {
    for (const TiledProperty& p : properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

namespace tiled_detail {

void fail(const std::string& where, const std::string& what) { throw ContentError(where + ": " + what); }

namespace {

// Empty or blank content is not XML, so it goes to the JSON reader.
bool starts_like_xml(std::string_view bytes) {
    for (char c : bytes) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        return c == '<';
    }
    return false;
}

template <class T>
bool parse_number(const std::string& text, T& out) {
    // Not every phone's standard library reads floating point with from_chars.
    if constexpr (std::is_floating_point_v<T>) {
        return engine::read_double(text, out);
    } else {
        // The whole text must be the number: empty text, trailing characters and values too large
        // for T are refused.
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
    }
}

}  // namespace

// Tiled writes alpha first, content writes it last: "#80ff0000" becomes "#ff000080". Six digits
// carry no alpha and become opaque, so "#ff0000" gives "#ff0000ff".
std::string content_colour(const std::string& where, const std::string& tiled) {
    auto hex = [](const std::string& s) {
        for (char c : s) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        }
        return true;
    };
    if (tiled.size() == 9 && tiled[0] == '#' && hex(tiled.substr(1)))
        return "#" + tiled.substr(3) + tiled.substr(1, 2);
    if (tiled.size() == 7 && tiled[0] == '#' && hex(tiled.substr(1))) return tiled + "ff";
    fail(where, "\"" + tiled + "\" is not a colour #aarrggbb");
}

// Takes a value either as typed JSON or as text, so that 12 and "12" both make the int 12. `text`
// is null unless the value is a string, and each branch tests it before use. An unknown type is
// refused rather than passed on as text.
TiledProperty make_property(const std::string& where, const std::string& name, const std::string& type,
                            const Json& value) {
    std::string at = where + ": property \"" + name + "\"";
    TiledProperty p;
    p.name = name;
    if (name.empty()) fail(where, "a property without a name");
    const std::string* text = value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
    if (type == "string" || type == "file") {
        if (!text) fail(at, "expected text");
        p.value = *text;
    } else if (type == "int") {
        long long v = 0;
        if (value.is_number_integer()) {
            p.value = value;
        } else if (text && parse_number(*text, v)) {
            p.value = v;
        } else {
            fail(at, "expected a whole number");
        }
    } else if (type == "float") {
        double v = 0;
        if (value.is_number()) {
            p.value = value.get<double>();
        } else if (text && parse_number(*text, v)) {
            p.value = v;
        } else {
            fail(at, "expected a number");
        }
    } else if (type == "bool") {
        // Text has to be exactly "true" or "false"; 1 and 0 are refused.
        if (value.is_boolean()) {
            p.value = value;
        } else if (text && (*text == "true" || *text == "false")) {
            p.value = *text == "true";
        } else {
            fail(at, "expected true or false");
        }
    } else if (type == "color") {
        if (!text) fail(at, "expected a colour");
        p.value = content_colour(at, *text);
    } else if (type == "object") {
        // Read into a wider type so that the range test comes before the cast to int. The value
        // stays null, and id 0 passes as a reference to nothing.
        long long id = 0;
        if (value.is_number_integer()) {
            id = value.get<long long>();
        } else if (!(text && parse_number(*text, id))) {
            fail(at, "expected an object id");
        }
        if (id < 0 || id > 0x7fffffff) fail(at, "object id " + std::to_string(id) + " out of range");
        p.object_id = static_cast<int>(id);
    } else if (type == "class") {
        fail(at, "class properties are not read: give each field a property of its own");
    } else {
        fail(at, "unknown property type \"" + type + "\"");
    }
    return p;
}

// Both tile sides must be above zero because placing divides by them. The map's own sides get no
// upper limit here: check_layer_size sets one through the layers.
void check_map_shape(const TiledMap& map) {
    if (map.tile_width <= 0 || map.tile_height <= 0 || map.tile_width > 4096 || map.tile_height > 4096)
        fail(map.shown, "tile size " + std::to_string(map.tile_width) + " x " + std::to_string(map.tile_height) +
                            " is not a tile size (1 to 4096 pixels)");
    if (map.width <= 0 || map.height <= 0)
        fail(map.shown, "map size " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                            ": a map has at least one cell");
}

// The room limit is tested before the comparison with the map, so an oversized layer is reported
// as such: 300 x 100 names cell (256, 0). As a layer must match the map, passing also means that
// the map fits.
void check_layer_size(const std::string& where, int width, int height, const TiledMap& map) {
    if (width > tiled_max_side || height > tiled_max_side) {
        // The first cell that does not fit.
        std::string cell = width > tiled_max_side ? "cell (" + std::to_string(tiled_max_side) + ", 0)"
                                                  : "cell (0, " + std::to_string(tiled_max_side) + ")";
        fail(where, cell + ": the layer is " + std::to_string(width) + " x " +
                        std::to_string(height) + " cells, more than a room holds (" +
                        std::to_string(tiled_max_side) + " x " + std::to_string(tiled_max_side) + ")");
    }
    if (width <= 0 || height <= 0)
        fail(where, "the layer is " + std::to_string(width) + " x " + std::to_string(height) + " cells");
    if (width != map.width || height != map.height)
        fail(where, "the layer is " + std::to_string(width) + " x " + std::to_string(height) +
                        " cells, the map " + std::to_string(map.width) + " x " + std::to_string(map.height));
}

// Faults found before the file is opened carry `where`, the place in the map; those inside it
// carry the file's own name. `shown` is stored before reading, so the tileset already knows its
// origin.
void read_tileset_file(const std::string& source, const TilesetFiles& files, const std::string& where,
                       TiledTileset& tileset) {
    if (!files) fail(where, "tileset \"" + source + "\": external tilesets cannot be read here");
    TilesetFile file = files(source);
    tileset.shown = file.shown;
    if (starts_like_xml(file.bytes)) {
        read_tsx_tileset(file.bytes, file.shown, tileset);
    } else {
        read_tsj_tileset(file.bytes, file.shown, tileset);
    }
}

}  // namespace tiled_detail

TiledMap read_tiled_map(std::string_view bytes, const std::string& shown, const TilesetFiles& tilesets) {
    return tiled_detail::starts_like_xml(bytes) ? tiled_detail::read_tmx(bytes, shown, tilesets)
                                                : tiled_detail::read_tmj(bytes, shown, tilesets);
}

}  // namespace engine
