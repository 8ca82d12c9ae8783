// Tiled's XML forms: maps (.tmx) and tilesets (.tsx).
#include <tinyxml2.h>

#include <cmath>
#include <cstring>

#include "engine/content/tiled/tiled_layer_data.h"
#include "engine/content/tiled/tiled_reader_parts.h"

namespace engine::tiled_detail {

namespace {

using tinyxml2::XMLElement;

// The fallback is for a missing attribute; one written as "" stays empty.
std::string text_attr(const XMLElement* e, const char* name, const char* fallback = "") {
    const char* v = e->Attribute(name);
    return v ? v : fallback;
}

int int_attr(const XMLElement* e, const char* name, int fallback, const std::string& where) {
    // Presence is tested apart from the query, which also reports failure for a missing attribute.
    // That way a missing one gives the fallback and a malformed one is a fault. No range is
    // checked, so callers must handle negative values.
    if (!e->Attribute(name)) return fallback;
    int v = 0;
    if (e->QueryIntAttribute(name, &v) != tinyxml2::XML_SUCCESS)
        fail(where, "attribute \"" + std::string(name) + "\": \"" + text_attr(e, name) + "\" is not a whole number");
    return v;
}

double number_attr(const XMLElement* e, const char* name, const std::string& where) {
    if (!e->Attribute(name)) return 0;
    double v = 0;
    // The parse can accept "inf" and "nan" as doubles, so finiteness is checked as well.
    if (e->QueryDoubleAttribute(name, &v) != tinyxml2::XML_SUCCESS || !std::isfinite(v))
        fail(where, "attribute \"" + std::string(name) + "\": \"" + text_attr(e, name) + "\" is not a number");
    return v;
}

// Name() returns a C string, so == would compare pointers instead of text.
bool named(const XMLElement* e, const char* name) { return std::strcmp(e->Name(), name) == 0; }

TiledProperties read_properties(const XMLElement* owner, const std::string& where) {
    TiledProperties out;
    // Looks at the direct child, so a layer does not pick up the properties of the objects inside
    // it.
    const XMLElement* list = owner->FirstChildElement("properties");
    if (!list) return out;
    for (const XMLElement* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        std::string name = text_attr(p, "name");
        // Text with line breaks is written as the element's content instead of "value".
        const char* value = p->Attribute("value");
        // GetText() returns null for an element without text, and building Json from a null
        // pointer must be avoided. value="" is not null, so it stays empty without looking at the
        // content.
        if (!value) value = p->GetText() ? p->GetText() : "";
        // Unlike in JSON maps, the value is text whatever the type, so make_property has to
        // convert "12" or "true" itself.
        out.push_back(make_property(where, name, text_attr(p, "type", "string"), Json(value)));
    }
    return out;
}

// Serves both a tileset embedded in a map and the root of a .tsx file. first_gid is not touched,
// because it comes from the map.
void read_tileset_element(const XMLElement* e, const std::string& shown, TiledTileset& tileset) {
    std::string where = shown + ": tileset \"" + text_attr(e, "name") + "\"";
    tileset.name = text_attr(e, "name");
    tileset.shown = shown;
    int count = int_attr(e, "tilecount", 0, where);
    // Refused before the cast, which would turn -1 into 4294967295 tiles.
    if (count < 0) fail(where, "tilecount is negative");
    tileset.tile_count = static_cast<std::uint32_t>(count);
    for (const XMLElement* t = e->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        int id = int_attr(t, "id", -1, where);
        // Catches a missing id, through the fallback of -1, and a negative one alike.
        if (id < 0) fail(where, "a tile without its id");
        std::string tile_where = where + ": tile " + std::to_string(id);
        // A tilecount of 0 or none turns this check off; otherwise ids run from 0 to count - 1.
        if (count > 0 && id >= count)
            fail(tile_where, "outside the tileset's " + std::to_string(count) + " tiles");
        // A listed tile without properties still gets an entry, with an empty list. If an id is
        // repeated, the later tile replaces the earlier one.
        tileset.tiles[static_cast<std::uint32_t>(id)] = read_properties(t, tile_where);
    }
}

// Picks the decoder by the encoding attribute; having none means one element per cell. Cells run
// row by row, and `place` gives the size they must fill and the name for faults.
std::vector<std::uint32_t> read_tile_data(const XMLElement* data, const LayerDataPlace& place) {
    if (data->FirstChildElement("chunk"))
        fail(place.where, "an infinite map's chunks are not read: untick Map Properties > Infinite");
    std::string encoding = text_attr(data, "encoding");
    std::string compression = text_attr(data, "compression");
    // GetText() is null for an empty <data/>, so the decoders get empty text instead of a null
    // pointer.
    const char* text = data->GetText() ? data->GetText() : "";
    if (encoding == "csv") return decode_csv_cells(text, place);
    if (encoding == "base64") return decode_base64_cells(text, compression, place);
    if (!encoding.empty())
        fail(place.where, "encoding \"" + encoding + "\" is not read: save the layer as CSV or base64");
    // The oldest form: one <tile gid="..."/> per cell.
    std::vector<std::uint32_t> cells;
    for (const XMLElement* t = data->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        unsigned gid = 0;
        // A tile without a gid attribute is an empty cell and keeps 0. The fault names the current
        // cell, whose index is cells.size() until the push below.
        if (t->Attribute("gid") && t->QueryUnsignedAttribute("gid", &gid) != tinyxml2::XML_SUCCESS)
            fail(place.where + ": " + cell_name(cells.size(), place.width), "\"" + text_attr(t, "gid") + "\" is not a tile number");
        cells.push_back(gid);
        // Checked at the first surplus cell so that an overlong list is not collected in full; the
        // check after the loop covers a short one.
        if (cells.size() > static_cast<std::size_t>(place.width) * static_cast<std::size_t>(place.height))
            check_cell_count(cells, place);
    }
    check_cell_count(cells, place);
    return cells;
}

TiledObject read_object(const XMLElement* e, const std::string& layer_where) {
    TiledObject o;
    // A bad id can name just the layer, since the object's own place is built from the id and name
    // read here.
    o.id = int_attr(e, "id", 0, layer_where);
    o.name = text_attr(e, "name");
    std::string where = layer_where + ": object " + std::to_string(o.id) + (o.name.empty() ? "" : " \"" + o.name + "\"");
    // "class" wins over "type" whenever the attribute is present, even if empty, as in the JSON
    // reader.
    o.type = e->Attribute("class") ? text_attr(e, "class") : text_attr(e, "type");
    o.x = number_attr(e, "x", where);
    o.y = number_attr(e, "y", where);
    o.width = number_attr(e, "width", where);
    o.height = number_attr(e, "height", where);
    o.rotation = number_attr(e, "rotation", where);
    // TMX writes flags as 0 or 1, not as true or false; a missing one means visible.
    o.visible = int_attr(e, "visible", 1, where) != 0;
    if (e->Attribute("template"))
        fail(where, "object templates (.tx) are not read: detach the object from its template");
    if (e->Attribute("gid")) {
        // Read as unsigned because Tiled keeps flip flags in the top bits: a flipped tile 5 can be
        // 2147483653, which is beyond an int.
        unsigned gid = 0;
        if (e->QueryUnsignedAttribute("gid", &gid) != tinyxml2::XML_SUCCESS)
            fail(where, "\"" + text_attr(e, "gid") + "\" is not a tile number");
        o.gid = gid;
        // A gid decides before the child elements are looked at. Without a gid or a marker element
        // the shape keeps its default.
        o.shape = TiledObject::Shape::tile;
    } else if (e->FirstChildElement("point")) {
        o.shape = TiledObject::Shape::point;
    } else if (e->FirstChildElement("ellipse")) {
        o.shape = TiledObject::Shape::ellipse;
    } else if (e->FirstChildElement("polygon")) {
        // The kind is recorded, but the points are not read; likewise the content of a text object
        // is left out.
        o.shape = TiledObject::Shape::polygon;
    } else if (e->FirstChildElement("polyline")) {
        o.shape = TiledObject::Shape::polyline;
    } else if (e->FirstChildElement("text")) {
        o.shape = TiledObject::Shape::text;
    }
    o.properties = read_properties(e, where);
    return o;
}

// What the enclosing groups hand down to their layers. The defaults describe the top of the map:
// no prefix, no offset, visible, depth 0.
struct LayerFrame {
    std::string prefix;
    double offset_x = 0, offset_y = 0;
    bool visible = true;
    int depth = 0;
};

void read_layers(const XMLElement* parent, const LayerFrame& frame, TiledMap& map) {
    if (frame.depth > max_group_depth) fail(map.shown, "group layers nest deeper than " + std::to_string(max_group_depth));
    // Walks the children of all kinds in one pass, because a separate loop for each kind would
    // lose the order of tile layers, object layers and groups in the file.
    for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        bool tiles = named(e, "layer"), objects = named(e, "objectgroup"), group = named(e, "group");
        // Other elements are skipped, not refused: <tileset> and <properties> are siblings of the
        // layers in TMX. The JSON reader has a list of layers alone and can refuse an unknown
        // type.
        if (!tiles && !objects && !group && !named(e, "imagelayer")) continue;
        std::string name = frame.prefix + text_attr(e, "name");
        std::string where = map.shown + ": layer \"" + name + "\"";
        if (named(e, "imagelayer"))
            fail(where, "image layers are not read: place a picture as an object with a SpriteRenderer");
        double ox = frame.offset_x + number_attr(e, "offsetx", where);
        double oy = frame.offset_y + number_attr(e, "offsety", where);
        // A hidden group hides what is inside it, whatever the layers themselves say.
        bool visible = frame.visible && int_attr(e, "visible", 1, where) != 0;
        if (group) {
            // The frame is built anew for each group, so its offset and prefix do not leak into
            // the siblings that follow.
            read_layers(e, {name + "/", ox, oy, visible, frame.depth + 1}, map);
            continue;
        }
        TiledLayer layer;
        layer.kind = tiles ? TiledLayer::Kind::tiles : TiledLayer::Kind::objects;
        layer.name = name;
        layer.offset_x = ox;
        layer.offset_y = oy;
        layer.visible = visible;
        layer.properties = read_properties(e, where);
        if (tiles) {
            layer.width = int_attr(e, "width", map.width, where);
            layer.height = int_attr(e, "height", map.height, where);
            // Must come before the cells are read: the sizes are unchecked ints up to here, and
            // read_tile_data casts them to std::size_t, where a negative one would turn huge.
            check_layer_size(where, layer.width, layer.height, map);
            const XMLElement* data = e->FirstChildElement("data");
            if (!data) fail(where, "a tile layer without its data");
            layer.cells = read_tile_data(data, {where, layer.width, layer.height});
        } else {
            for (const XMLElement* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object"))
                layer.objects.push_back(read_object(o, where));
        }
        map.layers.push_back(std::move(layer));
    }
}

// The returned element belongs to `doc`, which is why the caller owns the document and must keep
// it while reading.
const XMLElement* parse_root(tinyxml2::XMLDocument& doc, std::string_view bytes, const std::string& shown,
                             const char* root_name) {
    // The length is passed along because a string_view need not end in a zero byte.
    if (doc.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
        fail(shown, "line " + std::to_string(doc.ErrorLineNum()) + ": invalid XML (" +
                        std::string(doc.ErrorName()) + ")");
    const XMLElement* root = doc.RootElement();
    // Catches a file of the wrong kind: a tileset opened as a map reports that <map> was expected
    // and <tileset> found. The null test comes first, as named() reads the element.
    if (!root || !named(root, root_name))
        fail(shown, std::string("expected a <") + root_name + "> element" +
                        (root ? std::string(", found <") + root->Name() + ">" : ""));
    return root;
}

}  // namespace

void read_tsx_tileset(std::string_view bytes, const std::string& shown, TiledTileset& tileset) {
    tinyxml2::XMLDocument doc;
    const XMLElement* root = parse_root(doc, bytes, shown, "tileset");
    // The tileset receives copies of the text, so it stays valid once `doc` is destroyed.
    read_tileset_element(root, shown, tileset);
}

TiledMap read_tmx(std::string_view bytes, const std::string& shown, const TilesetFiles& files) {
    tinyxml2::XMLDocument doc;
    const XMLElement* root = parse_root(doc, bytes, shown, "map");
    TiledMap map;
    map.shown = shown;
    std::string orientation = text_attr(root, "orientation");
    if (orientation != "isometric")
        fail(shown, "orientation \"" + orientation +
                        "\": rooms are isometric maps (Map > Map Properties > Orientation: Isometric)");
    // This refuses the map as a whole; a layer that holds chunks without this attribute is still
    // caught in read_tile_data.
    if (int_attr(root, "infinite", 0, shown) != 0)
        fail(shown, "infinite maps are not read: untick Map Properties > Infinite");
    map.width = int_attr(root, "width", 0, shown);
    map.height = int_attr(root, "height", 0, shown);
    map.tile_width = int_attr(root, "tilewidth", 0, shown);
    map.tile_height = int_attr(root, "tileheight", 0, shown);
    // Comes before the tilesets and layers because a missing size is 0 and a negative one passes
    // int_attr.
    check_map_shape(map);
    map.properties = read_properties(root, shown);
    for (const XMLElement* t = root->FirstChildElement("tileset"); t; t = t->NextSiblingElement("tileset")) {
        TiledTileset tileset;
        int first = int_attr(t, "firstgid", 0, shown);
        // Refuses a missing, zero or negative value, so the cast below keeps the number unchanged.
        if (first <= 0) fail(shown, "a tileset without its firstgid");
        tileset.first_gid = static_cast<std::uint32_t>(first);
        if (t->Attribute("source")) {
            read_tileset_file(text_attr(t, "source"), files, shown, tileset);
        } else {
            read_tileset_element(t, shown, tileset);
        }
        map.tilesets.push_back(std::move(tileset));
    }
    // Runs last, as layers take the map's size as their default; the empty frame is the top level.
    read_layers(root, {}, map);
    return map;
}

}  // namespace engine::tiled_detail
