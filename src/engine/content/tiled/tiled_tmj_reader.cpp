// Tiled's JSON forms: maps (.tmj or .json) and tilesets (.tsj or .json).
#include <cmath>

#include "engine/content/tiled/tiled_layer_data.h"
#include "engine/content/tiled/tiled_reader_parts.h"

namespace engine::tiled_detail {

namespace {

// One JSON object with the place it sits at, for typed reads that name the key.
struct At {
    // Held by reference, so the parsed document must outlive the At and its copies. Here it is a
    // local of read_tsj_tileset or read_tmj that stays alive until reading ends.
    const Json& json;
    std::string where;

    // An explicit null counts as a missing key, so the typed reads below give their fallback for
    // both.
    const Json* get(const char* key) const {
        auto it = json.find(key);
        return it == json.end() || it->is_null() ? nullptr : &*it;
    }
    [[noreturn]] void wrong(const char* key, const char* expected) const {
        fail(where, "key \"" + std::string(key) + "\": expected " + expected);
    }
    std::string text(const char* key, const std::string& fallback = "") const {
        const Json* v = get(key);
        if (!v) return fallback;
        if (!v->is_string()) wrong(key, "text");
        return v->get<std::string>();
    }
    // A missing key reads as 0, which suits offsets, positions and rotation.
    double number(const char* key) const {
        const Json* v = get(key);
        if (!v) return 0;
        if (!v->is_number() || !std::isfinite(v->get<double>())) wrong(key, "a number");
        return v->get<double>();
    }
    // The fallback is returned without the range check, so a caller can pass one outside lo..hi to
    // tell "missing" from a given value, as the tile id does with -1. A number written as 3.0 is
    // refused because the parser stores it as floating point. One too big for long long wraps
    // negative and falls below lo, which is 0 or more in each call here.
    long long whole(const char* key, long long fallback, long long lo, long long hi) const {
        const Json* v = get(key);
        if (!v) return fallback;
        if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi)
            fail(where, "key \"" + std::string(key) + "\": expected a whole number from " + std::to_string(lo) +
                            " to " + std::to_string(hi));
        return v->get<long long>();
    }
    bool flag(const char* key, bool fallback) const {
        const Json* v = get(key);
        if (!v) return fallback;
        if (!v->is_boolean()) wrong(key, "true or false");
        return v->get<bool>();
    }
    const Json& list(const char* key) const {
        // Static, because a reference is returned: a missing list must yield something that
        // outlives the call, and callers can then loop without a test.
        static const Json empty = Json::array();
        const Json* v = get(key);
        if (!v) return empty;
        if (!v->is_array()) wrong(key, "a list");
        return *v;
    }
};

At object_at(const Json& json, const std::string& where) {
    if (!json.is_object()) fail(where, "expected a JSON object");
    return {json, where};
}

// Keeps the file's order and leaves repeated names in place. A property without a type is taken as
// a string, and one without a value as empty text. Faults carry the owner's place.
TiledProperties read_properties(const At& owner) {
    TiledProperties out;
    for (const Json& p : owner.list("properties")) {
        At at = object_at(p, owner.where + ": a property");
        std::string name = at.text("name");
        std::string type = at.text("type", "string");
        const Json* value = at.get("value");
        out.push_back(make_property(owner.where, name, type, value ? *value : Json("")));
    }
    return out;
}

// Fills the name, the count and the per-tile properties. It leaves first_gid and shown as the
// caller set them, since neither is read from this object.
void read_tileset_object(const At& at, TiledTileset& tileset) {
    tileset.name = at.text("name");
    long long count = at.whole("tilecount", 0, 0, tiled_gid_mask);
    tileset.tile_count = static_cast<std::uint32_t>(count);
    for (const Json& t : at.list("tiles")) {
        At tile = object_at(t, at.where + ": a tile");
        // Local tile ids start at 0, so a missing id falls back to -1, which the range would
        // refuse if it were written in the file.
        long long id = tile.whole("id", -1, 0, tiled_gid_mask);
        if (id < 0) fail(at.where, "a tile without its id");
        At named{t, at.where + ": tile " + std::to_string(id)};
        // A tilecount of 0 or none turns this check off. With a count of 4, ids 0 to 3 pass and 4
        // fails.
        if (count > 0 && id >= count) fail(named.where, "outside the tileset's " + std::to_string(count) + " tiles");
        tileset.tiles[static_cast<std::uint32_t>(id)] = read_properties(named);
    }
}

std::vector<std::uint32_t> read_tile_data(const At& layer, const LayerDataPlace& place) {
    // Tested before "data", because a layer with chunks and no data would otherwise be reported as
    // having lost its data.
    if (layer.get("chunks"))
        fail(place.where, "an infinite map's chunks are not read: untick Map Properties > Infinite");
    const Json* data = layer.get("data");
    if (!data) fail(place.where, "a tile layer without its data");
    std::string encoding = layer.text("encoding", "csv");
    if (encoding == "base64") {
        if (!data->is_string()) layer.wrong("data", "base64 text");
        // get_ref throws when the value is not a string, so the type check above has to come
        // first.
        return decode_base64_cells(data->get_ref<const std::string&>(), layer.text("compression"), place);
    }
    if (encoding != "csv")
        fail(place.where, "encoding \"" + encoding + "\" is not read: save the layer as CSV or base64");
    if (!data->is_array()) layer.wrong("data", "a list of tile numbers");
    std::vector<std::uint32_t> cells;
    // Both sides are widened before multiplying: 65536 by 65536 is 4294967296, which an int cannot
    // hold.
    std::size_t expected = static_cast<std::size_t>(place.width) * static_cast<std::size_t>(place.height);
    for (const Json& v : *data) {
        // The parser stores a non-negative integer as unsigned, so -1 and 1.0 both fail here. All
        // 32 bits are kept, including the high ones Tiled uses for flips. cells.size() is the
        // index of the current cell, as it is not yet added.
        if (!v.is_number_unsigned() || v.get<unsigned long long>() > 0xffffffffull)
            fail(place.where + ": " + cell_name(cells.size(), place.width), v.dump() + " is not a tile number");
        cells.push_back(static_cast<std::uint32_t>(v.get<unsigned long long>()));
        // Checks at the first surplus cell, the 101st of a 10 by 10 layer, instead of after
        // copying the whole list. The check after the loop covers lists that are too short.
        if (cells.size() > expected) check_cell_count(cells, place);
    }
    check_cell_count(cells, place);
    return cells;
}

TiledObject read_object(const Json& json, const std::string& layer_where) {
    // A first view with a general place, used to read the id and name. The second view, `at`, puts
    // both into the place, so later faults point to one object.
    At pre = object_at(json, layer_where + ": an object");
    TiledObject o;
    o.id = static_cast<int>(pre.whole("id", 0, 0, 0x7fffffff));
    o.name = pre.text("name");
    At at{json, layer_where + ": object " + std::to_string(o.id) + (o.name.empty() ? "" : " \"" + o.name + "\"")};
    // Either key may hold the class. "class" wins whenever it is present, even when its text is
    // empty.
    o.type = at.get("class") ? at.text("class") : at.text("type");
    o.x = at.number("x");
    o.y = at.number("y");
    o.width = at.number("width");
    o.height = at.number("height");
    o.rotation = at.number("rotation");
    o.visible = at.flag("visible", true);
    // An object made from a template writes just what differs from it, so reading on would take
    // the values left in the template for zeros and blanks.
    if (at.get("template"))
        fail(at.where, "object templates (.tx) are not read: detach the object from its template");
    // The first match decides the shape, and an object with no marker keeps the default one. The
    // presence of gid is what counts, so even a gid of 0 makes a tile object.
    if (at.get("gid")) {
        o.gid = static_cast<std::uint32_t>(at.whole("gid", 0, 0, 0xffffffffll));
        o.shape = TiledObject::Shape::tile;
    } else if (at.flag("point", false)) {
        o.shape = TiledObject::Shape::point;
    } else if (at.flag("ellipse", false)) {
        o.shape = TiledObject::Shape::ellipse;
    } else if (at.get("polygon")) {
        // The kind of shape is kept, but the points are not read; the same goes for a polyline.
        o.shape = TiledObject::Shape::polygon;
    } else if (at.get("polyline")) {
        o.shape = TiledObject::Shape::polyline;
    } else if (at.get("text")) {
        o.shape = TiledObject::Shape::text;
    }
    o.properties = read_properties(at);
    return o;
}

// Flattens the layer tree depth first into map.layers, in file order. Names are joined, offsets
// added and visibility combined on the way down: "Floor" at offsetx 8 in group "Upstairs" at 32
// becomes "Upstairs/Floor" at 40. The map's shown and its size must be set before the call.
void read_layers(const Json& list, const std::string& prefix, double ox0, double oy0, bool visible0, int depth,
                 TiledMap& map) {
    // The top list has depth 0, so the contents of the 16th nested group are still read and those
    // of a 17th fail. This also bounds the recursion.
    if (depth > max_group_depth) fail(map.shown, "group layers nest deeper than " + std::to_string(max_group_depth));
    for (const Json& json : list) {
        At pre = object_at(json, map.shown + ": a layer");
        std::string name = prefix + pre.text("name");
        At at{json, map.shown + ": layer \"" + name + "\""};
        std::string type = at.text("type");
        double ox = ox0 + at.number("offsetx");
        double oy = oy0 + at.number("offsety");
        bool visible = visible0 && at.flag("visible", true);
        if (type == "group") {
            // A group adds no layer of its own and its properties are not read; its children carry
            // its name, offset and visibility.
            read_layers(at.list("layers"), name + "/", ox, oy, visible, depth + 1, map);
            continue;
        }
        if (type == "imagelayer")
            fail(at.where, "image layers are not read: place a picture as an object with a SpriteRenderer");
        if (type != "tilelayer" && type != "objectgroup") fail(at.where, "unknown layer type \"" + type + "\"");
        TiledLayer layer;
        layer.kind = type == "tilelayer" ? TiledLayer::Kind::tiles : TiledLayer::Kind::objects;
        layer.name = name;
        layer.offset_x = ox;
        layer.offset_y = oy;
        layer.visible = visible;
        layer.properties = read_properties(at);
        if (layer.kind == TiledLayer::Kind::tiles) {
            // A layer without a size takes the map's. The upper bound of 1 << 30 keeps the cast
            // within int.
            layer.width = static_cast<int>(at.whole("width", map.width, 0, 1 << 30));
            layer.height = static_cast<int>(at.whole("height", map.height, 0, 1 << 30));
            check_layer_size(at.where, layer.width, layer.height, map);
            layer.cells = read_tile_data(at, {at.where, layer.width, layer.height});
        } else {
            for (const Json& o : at.list("objects")) layer.objects.push_back(read_object(o, at.where));
        }
        map.layers.push_back(std::move(layer));
    }
}

Json parse(std::string_view bytes, const std::string& shown) {
    try {
        // Library exceptions become fail() here, so the fault names the file. parse_error derives
        // from exception and must be caught first, or its byte position would be lost.
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& e) {
        fail(shown, "invalid JSON at byte " + std::to_string(e.byte));
    } catch (const Json::exception&) {
        // A number beyond a double (1e400) is refused without a place.
        fail(shown, "invalid JSON: a number out of range");
    }
}

}  // namespace

void read_tsj_tileset(std::string_view bytes, const std::string& shown, TiledTileset& tileset) {
    Json json = parse(bytes, shown);
    read_tileset_object(object_at(json, shown), tileset);
}

TiledMap read_tmj(std::string_view bytes, const std::string& shown, const TilesetFiles& files) {
    Json json = parse(bytes, shown);
    At at = object_at(json, shown);
    TiledMap map;
    map.shown = shown;
    // A missing orientation reads as empty text and is refused like any other wrong one.
    std::string orientation = at.text("orientation");
    if (orientation != "isometric")
        fail(shown, "orientation \"" + orientation +
                        "\": rooms are isometric maps (Map > Map Properties > Orientation: Isometric)");
    if (at.flag("infinite", false)) fail(shown, "infinite maps are not read: untick Map Properties > Infinite");
    map.width = static_cast<int>(at.whole("width", 0, 0, 1 << 30));
    map.height = static_cast<int>(at.whole("height", 0, 0, 1 << 30));
    map.tile_width = static_cast<int>(at.whole("tilewidth", 0, 0, 1 << 30));
    map.tile_height = static_cast<int>(at.whole("tileheight", 0, 0, 1 << 30));
    // Missing sizes arrive here as 0. The check comes before the layers, which use the map's size
    // as their default.
    check_map_shape(map);
    map.properties = read_properties(at);
    for (const Json& t : at.list("tilesets")) {
        At ts = object_at(t, shown + ": a tileset");
        TiledTileset tileset;
        // Gid 0 stands for an empty cell, so a first gid starts at 1. A missing key gives 0 and
        // gets its own message below, while a written 0 already fails the range.
        tileset.first_gid = static_cast<std::uint32_t>(ts.whole("firstgid", 0, 1, tiled_gid_mask));
        if (tileset.first_gid == 0) fail(shown, "a tileset without its firstgid");
        tileset.shown = shown;
        // An external tileset takes its content from its own file, but its first gid from the map,
        // since that depends on the map's other tilesets.
        if (ts.get("source")) {
            read_tileset_file(ts.text("source"), files, shown, tileset);
        } else {
            read_tileset_object({t, shown + ": tileset \"" + ts.text("name") + "\""}, tileset);
        }
        map.tilesets.push_back(std::move(tileset));
    }
    // The walk starts with no prefix, no offset, visible and at depth 0.
    read_layers(at.list("layers"), "", 0, 0, true, 0, map);
    return map;
}

}  // namespace engine::tiled_detail
