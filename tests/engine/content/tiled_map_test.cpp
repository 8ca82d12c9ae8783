// Rooms drawn in Tiled: the same small map saved every way Tiled saves it builds the same objects, each
// cell on the game's lattice, holes left empty, objects and their properties where they belong; every
// bad map stops the load naming the map, the layer and the cell or object.
#include <gtest/gtest.h>
#include <zlib.h>

#include "content_folder.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/content/tiled/tile_shorthands.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_state.h"
#include "engine/draw/sprite_renderer.h"
#include "test_classes.h"

namespace engine::content_test {
namespace {

// Tiled's cells, row after row: (1, 0) is a hole, (0, 1) is flipped horizontally.
const std::vector<std::uint32_t> cells = {1, 0, 2, 1u | 0x80000000u, 1, 3};

// Gives "1,0,2,2147483649,1,3": the flip is the top bit of the number, so the flipped tile 1
// prints as 2147483648 + 1.
std::string csv_text() {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + std::to_string(cells[i]);
    return out;
}

// Four bytes for each cell, lowest byte first, as Tiled packs them: 2147483649 becomes 01 00 00
// 80. Shifting keeps the result the same on a machine of either byte order. The six cells make 24
// bytes.
std::string cell_bytes(const std::vector<std::uint32_t>& values) {
    std::string bytes;
    for (std::uint32_t v : values)
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((v >> (8 * b)) & 0xff));
    return bytes;
}

// Packs the bytes in one call, as a zlib stream or a gzip stream. The deflated data is of the same
// kind in both; the wrapper around it differs.
std::string compressed(const std::string& bytes, bool gzip) {
    z_stream z{};
    // Adding 16 to the window bits is zlib's way of asking for a gzip header and trailer instead
    // of its own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream, so it comes after deflateInit2. With at least
    // that much room a single deflate call with Z_FINISH can write the whole stream, and no loop
    // is needed.
    std::string out(deflateBound(&z, bytes.size()) + 32, '\0');
    // zlib's input pointer may be declared without const, hence the cast; deflate does not write
    // to its input.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer to what was written. The zero bytes left at its end would otherwise be
    // encoded as data after the stream.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Turns each three bytes into four letters of six bits. The first cell starts with 01 00 00, which
// gives "AQAA"; the 24 bytes of the small map give 32 letters with no padding.
std::string base64(const std::string& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to unsigned char matters for bytes from 0x80 up, such as the flip byte: a
        // negative char would set the higher bits of v and spoil the letters.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        // A last group of one byte ends in "==", one of two bytes in "=". Compressed data can have
        // any length, so both endings can occur.
        out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[v & 63] : '=';
    }
    return out;
}

// Tile 0 is plain, tile 1 sets a field, tile 2 uses the test's shorthand "paint".
const char* const tsx_tiles = R"(
 <tile id="0"><properties><property name="template" value="Tile"/><property name="sprite" value="s:a"/></properties></tile>
 <tile id="1"><properties><property name="template" value="Tile"/><property name="sprite" value="s:b"/>
   <property name="Holder.count" type="int" value="7"/></properties></tile>
 <tile id="2"><properties><property name="template" value="Tile"/><property name="paint" value="red"/></properties></tile>)";

// The same three tiles as tsx_tiles, in Tiled's JSON. The two must change together, since the
// tests expect equal scenes from both. It is a bare key without braces, so that the tileset file
// and the embedded tileset can both wrap it.
const char* const tsj_tiles = R"("tiles": [
  {"id": 0, "properties": [{"name": "template", "type": "string", "value": "Tile"},
                           {"name": "sprite", "type": "string", "value": "s:a"}]},
  {"id": 1, "properties": [{"name": "template", "type": "string", "value": "Tile"},
                           {"name": "sprite", "type": "string", "value": "s:b"},
                           {"name": "Holder.count", "type": "int", "value": 7}]},
  {"id": 2, "properties": [{"name": "template", "type": "string", "value": "Tile"},
                           {"name": "paint", "type": "string", "value": "red"}]}])";

// A tileset file of its own does not say where its numbers start; the map does, with firstgid.
// With firstgid 1, cell number 1 is tile 0, 2 is tile 1 and 3 is tile 2.
std::string tsx_file() {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="floor" tilewidth="64" tileheight="40" tilecount="4" columns="4">)") +
           tsx_tiles + "\n</tileset>\n";
}

// Objects: a component list with a reference, a hidden template copy, and a point standing on a tile.
const char* const tmx_objects = R"(
 <objectgroup id="2" name="Things">
  <object id="1" name="Lamp" type="Holder" x="16" y="16">
   <properties>
    <property name="count" type="int" value="3"/>
    <property name="offset" value="[1, 2]"/>
    <property name="target" type="object" value="2"/>
    <property name="z" type="float" value="-1"/>
   </properties>
   <point/>
  </object>
  <object id="2" name="Guard" class="Tile" x="32" y="32" width="32" height="32" visible="0">
   <properties>
    <property name="label" value="guard"/>
    <property name="tag" value="Enemy"/>
    <property name="scale" value="[2, 3]"/>
   </properties>
  </object>
  <object id="3" name="Spot" x="80" y="48">
   <properties><property name="on_tile" type="bool" value="true"/></properties>
   <point/>
  </object>
 </objectgroup>)";

// The same objects as tmx_objects, to be kept in step with it. In both, Lamp gives its class under
// "type" and Guard under "class", so both spellings are read.
const char* const tmj_objects = R"({"type": "objectgroup", "name": "Things", "objects": [
  {"id": 1, "name": "Lamp", "type": "Holder", "x": 16, "y": 16, "point": true, "properties": [
    {"name": "count", "type": "int", "value": 3}, {"name": "offset", "type": "string", "value": "[1, 2]"},
    {"name": "target", "type": "object", "value": 2}, {"name": "z", "type": "float", "value": -1}]},
  {"id": 2, "name": "Guard", "class": "Tile", "x": 32, "y": 32, "width": 32, "height": 32, "visible": false,
   "properties": [{"name": "label", "type": "string", "value": "guard"},
                  {"name": "tag", "type": "string", "value": "Enemy"},
                  {"name": "scale", "type": "string", "value": "[2, 3]"}]},
  {"id": 3, "name": "Spot", "x": 80, "y": 48, "point": true,
   "properties": [{"name": "on_tile", "type": "bool", "value": true}]}]})";

// Puts the given data element into a full map of 3 x 2 cells, with the tileset either named by
// file or written in place. The source "../floor.tsx" counts from the map's folder, rooms/Day_1,
// and so means rooms/floor.tsx. The bad map cases find and replace exact pieces of this text, so a
// change of spacing or attribute order here has to be made there too.
std::string tmx_map(const std::string& data, bool external, const std::string& orientation = "isometric") {
    std::string tileset = external ? R"(<tileset firstgid="1" source="../floor.tsx"/>)"
                                   : std::string(R"(<tileset firstgid="1" name="floor" tilewidth="64" tileheight="40" tilecount="4">)") +
                                         tsx_tiles + "</tileset>";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation=")" + orientation +
           R"(" width="3" height="2" tilewidth="64" tileheight="32" infinite="0">
 )" + tileset + R"(
 <layer id="1" name="Floor" width="3" height="2">
  <properties><property name="z" type="float" value="2"/></properties>
  )" + data + "\n </layer>" +
           tmx_objects + "\n</map>\n";
}

// The JSON twin of tmx_map. data_keys is spliced into the layer as finished key and value pairs,
// because the encoding and the compression stand beside the data there and not around it.
std::string tmj_map(const std::string& data_keys, bool external) {
    std::string tileset = external ? R"({"firstgid": 1, "source": "../floor.tsj"})"
                                   : std::string(R"({"firstgid": 1, "name": "floor", "tilecount": 4, )") + tsj_tiles + "}";
    return R"({"type": "map", "orientation": "isometric", "width": 3, "height": 2, "tilewidth": 64,
  "tileheight": 32, "infinite": false, "tilesets": [)" +
           tileset + R"(], "layers": [
  {"type": "tilelayer", "name": "Floor", "width": 3, "height": 2, )" +
           data_keys + R"(, "properties": [{"name": "z", "type": "float", "value": 2}]},
  )" + tmj_objects + "]}";
}

// One way of saving the map: name becomes the end of the test's name, so it may hold only letters,
// digits and underscores; file is the name it is written under in rooms/Day_1.
struct MapForm {
    const char* name;
    const char* file;
    std::string text;
};

// The CSV form has to stay first: other tests take front() as their reference and one writes it as
// Hall.tmx. The embedded base64 has line breaks and spaces around it, which the reader must skip,
// and a tile element without gid is the hole. The last form is called HallFloor.json because
// Hall.json, in the same folder, is the room that refers to the map.
std::vector<MapForm> map_forms() {
    std::string bytes = cell_bytes(cells);
    return {
        {"TmxCsvExternalTileset", "Hall.tmx", tmx_map("<data encoding=\"csv\">\n" + csv_text() + "\n</data>", true)},
        {"TmxBase64Embedded", "Hall.tmx", tmx_map("<data encoding=\"base64\">\n   " + base64(bytes) + "\n  </data>", false)},
        {"TmxBase64Zlib", "Hall.tmx",
         tmx_map("<data encoding=\"base64\" compression=\"zlib\">" + base64(compressed(bytes, false)) + "</data>", true)},
        {"TmxBase64Gzip", "Hall.tmx",
         tmx_map("<data encoding=\"base64\" compression=\"gzip\">" + base64(compressed(bytes, true)) + "</data>", false)},
        {"TmxTileElements", "Hall.tmx",
         tmx_map("<data><tile gid=\"1\"/><tile/><tile gid=\"2\"/><tile gid=\"2147483649\"/><tile gid=\"1\"/>"
                 "<tile gid=\"3\"/></data>",
                 true)},
        {"TmjCsvExternalTileset", "Hall.tmj", tmj_map("\"data\": [1, 0, 2, 2147483649, 1, 3]", true)},
        {"TmjBase64Zlib", "Hall.tmj",
         tmj_map("\"encoding\": \"base64\", \"compression\": \"zlib\", \"data\": \"" + base64(compressed(bytes, false)) + "\"",
                 false)},
        {"JsonBase64Plain", "HallFloor.json", tmj_map("\"encoding\": \"base64\", \"data\": \"" + base64(bytes) + "\"", true)},
    };
}

// What each load needs besides the room: the scene places Day_1, Day_1 lists the room Hall, and
// each test writes rooms/Day_1/Hall.json itself. The template Tile already carries the sprite
// "s:a" and a Holder, so a tile that names no sprite still shows one, and Holder fields have a
// component to go to.
const std::map<std::string, std::string> base_files = {
    {"sprites/s.json", R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}},
                                      "b": {"frame": {"x": 4, "y": 0, "w": 4, "h": 4}}},
                           "meta": {"image": "s.png"}})"},
    {"sprites/s.png", "png"},
    {"templates/Tile.json", R"({"tag": "Platform", "components": [
        {"class": "SpriteRenderer", "fields": {"sprite": "s:a"}}, {"class": "Holder"}]})"},
    {"scene.json", R"({"objects": [{"template": "Day_1"}]})"},
    {"days/Day_1.json", R"({"tag": "Day", "rooms": ["Hall"]})"},
};

// Teaches the loader the tile property "paint". The function answers with component fields, so
// "red" becomes the field label = "red" on Holder; a value that is not text is refused by
// throwing.
void register_paint() {
    add_tile_shorthand("paint", [](const Json& value) {
        if (!value.is_string()) throw std::invalid_argument("expected a colour name");
        return Json{{"Holder", {{"label", value}}}};
    });
}

// Runs each test once for each saved form. Both tileset files are written every time, so a form
// with an external tileset finds the one it names.
class TiledMap : public testing::TestWithParam<MapForm> {
protected:
    void SetUp() override {
        register_test_classes();
        register_paint();
        folder.write_all(base_files);
        folder.write("rooms/floor.tsx", tsx_file());
        folder.write("rooms/floor.tsj", std::string(R"({"type": "tileset", "name": "floor", "tilecount": 4, )") +
                                            tsj_tiles + "}");
    }
    // Writes the map and the room whose object Floor takes its children from it through the key
    // "map". The room file is written anew each time, because the map's file name differs between
    // forms.
    void write_room(const MapForm& form) {
        folder.write("rooms/Day_1/" + std::string(form.file), form.text);
        folder.write("rooms/Day_1/Hall.json", std::string(R"({"children": [{"name": "Floor", "map": ")") + form.file +
                                                  "\"}]}");
    }
    ContentFolder folder;
    Scene scene;
};

// Notes a failure when the child is missing but lets the test go on, so the caller has to check
// for null before using the result.
Object* child(Object* floor, const char* name) {
    Object* o = floor->find_child(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
}

// Follows one small map through load and build_scene, then checks the names and order of the
// objects, the tiles, the free objects and the object that stands on a tile.
TEST_P(TiledMap, CellsHolesObjectsAndPropertiesLandWhereTheyShould) {
    write_room(GetParam());
    Content content = Content::load(folder.path(), nullptr, nullptr, &scene);
    content.build_scene(scene);
    Object* floor = scene.find_path("Day_1/Hall/Floor");
    ASSERT_NE(floor, nullptr);

    // Tiled's x is the game's row, its y runs against the column; row by row of the game's lattice.
    std::vector<std::string> names;
    for (Object* c : floor->children()) names.push_back(c->name());
    // Tiled's cell (x, y) becomes Tile_a_b with a = 1 - y in this map of two rows and b = x: (2,
    // 1) is Tile_0_2, and the hole (1, 0) would have been Tile_1_1. The order goes by b first and
    // then by a. Spot is not in the list because it hangs under Tile_0_2.
    EXPECT_EQ(names, (std::vector<std::string>{"Tile_0_0", "Tile_1_0", "Tile_0_1", "Tile_0_2", "Tile_1_2", "Lamp",
                                               "Guard"}))
        << "five tiles, the hole left out, then the objects not standing on a tile";
    struct Expected {
        const char* name;
        Vec3 position;
        const char* sprite;
        int count;
        const char* label;
        bool flipped;
    };
    // Tile_a_b stands at x = (a + b) / 2 and y = (a - b) / 2, with z = 2 + y / 10, where 2 is the
    // layer's z. For Tile_1_2 that is 1.5, -0.5 and 1.95. Tile_0_2 names no sprite and keeps the
    // template's "s:a"; Tile_1_2 gets count 7 from its tile's property.
    const Expected tiles[] = {
        {"Tile_1_0", {0.5f, 0.5f, 2.05f}, "s:a", 0, "", false},   // Tiled cell (0, 0)
        {"Tile_1_2", {1.5f, -0.5f, 1.95f}, "s:b", 7, "", false},  // (2, 0)
        {"Tile_0_0", {0, 0, 2}, "s:a", 0, "", true},              // (0, 1), flipped
        {"Tile_0_1", {0.5f, -0.5f, 1.95f}, "s:a", 0, "", false},  // (1, 1)
        {"Tile_0_2", {1, -1, 1.9f}, "s:a", 0, "red", false},      // (2, 1), the shorthand
    };
    for (const Expected& e : tiles) {
        Object* tile = child(floor, e.name);
        // child has already noted the missing tile, so the loop moves on and still checks the
        // others.
        if (!tile) continue;
        SCOPED_TRACE(e.name);
        EXPECT_EQ(tile->tag(), "Platform") << "a copy of the template";
        EXPECT_NEAR(tile->local_position().x, e.position.x, 1e-5);
        EXPECT_NEAR(tile->local_position().y, e.position.y, 1e-5);
        EXPECT_NEAR(tile->local_position().z, e.position.z, 1e-5) << "the layer's z, further back up the screen";
        EXPECT_EQ(tile->get_component<SpriteRenderer>()->sprite->name, e.sprite);
        // Only the cell numbered 2147483649 has the top bit set; what is left without that bit is
        // 1, so it shows the same sprite as a plain tile 0.
        EXPECT_EQ(tile->get_component<SpriteRenderer>()->flip_x, e.flipped);
        EXPECT_EQ(tile->get_component<Holder>()->count, e.count);
        EXPECT_EQ(tile->get_component<Holder>()->label, e.label);
    }

    Object* lamp = child(floor, "Lamp");
    Object* guard = child(floor, "Guard");
    ASSERT_TRUE(lamp && guard);
    // Pixels are divided by the map's tile height on both axes: 16 / 32 = 0.5 is half way into
    // cell (0, 0), the place of Tile_1_0. The z comes from the object's own property and not from
    // the tile layer.
    EXPECT_EQ(lamp->local_position(), Vec3(0.5f, 0.5f, -1)) << "a point at the middle of cell (0, 0)";
    Holder* h = lamp->get_component<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->offset, Vec2(1, 2)) << "a vector written as JSON text";
    // Guard comes after Lamp in the file, so the reference cannot be settled while Lamp is being
    // read; it has to wait until both are known.
    EXPECT_EQ(h->target.get(), guard) << "an object property points at the object it names";

    // Its corner at 32 plus half its size of 32 gives 48, and 48 / 32 = 1.5 is the middle of cell
    // (1, 1), where Tile_0_1 stands too. Without a z property it stays at 0.
    EXPECT_EQ(guard->local_position(), Vec3(0.5f, -0.5f, 0)) << "a rectangle stands at its middle, cell (1, 1)";
    EXPECT_EQ(guard->tag(), "Enemy");
    // Two numbers set x and y; the z scale stays 1.
    EXPECT_EQ(guard->local_scale(), Vec3(2, 3, 1));
    EXPECT_FALSE(guard->active_self()) << "hidden in Tiled, inactive in the game";
    // The property is plain "label", not "Holder.label". It finds its component because the
    // template Tile brings a Holder.
    EXPECT_EQ(guard->get_component<Holder>()->label, "guard") << "a field without its class, on the template's";

    // 80 / 32 = 2.5 and 48 / 32 = 1.5 lie in cell (2, 1), which is Tile_0_2.
    Object* spot = scene.find_path("Day_1/Hall/Floor/Tile_0_2/Spot");
    ASSERT_NE(spot, nullptr) << "on_tile puts the object under the tile in its cell";
    EXPECT_NEAR(spot->local_position().x, 0, 1e-5);
    EXPECT_NEAR(spot->local_position().y, 0, 1e-5);
    // Spot itself is at z 0 and its tile at 1.9, so its place under the tile is 0 - 1.9.
    EXPECT_NEAR(spot->local_position().z, -1.9f, 1e-5) << "placed relative to its tile";
}

// Builds the CSV form first and then the form under test in the same folder, and compares the two
// scenes as text. The first form is compared with itself, which at least shows that a second load
// gives the same result.
TEST_P(TiledMap, EveryFormBuildsTheSameSceneAsCsv) {
    MapForm reference = map_forms().front();
    write_room(reference);
    Scene first;
    Content a = Content::load(folder.path(), nullptr, nullptr, &first);
    a.build_scene(first);
    // The text is taken before the second load, so the comparison does not depend on what that
    // load does to the registered assets.
    std::string expected = describe_scene_state(first);
    // Without this the CSV map would still lie beside a .tmj or .json form, and a load that picked
    // the wrong file would pass unnoticed.
    folder.remove("rooms/Day_1/" + std::string(reference.file));

    write_room(GetParam());
    Content b = Content::load(folder.path(), nullptr, nullptr, &scene);
    b.build_scene(scene);
    EXPECT_EQ(describe_scene_state(scene), expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, TiledMap, testing::ValuesIn(map_forms()),
                         [](const testing::TestParamInfo<MapForm>& info) { return info.param.name; });

// Compares the Tiled room with the same room written out by hand, so the numbers in the JSON are
// the expected result of the conversion. The children stand in the order the map builds them.
TEST(TiledMapEquivalence, TheSameRoomWrittenInJsonBuildsTheSameScene) {
    register_test_classes();
    register_paint();
    ContentFolder tiled, json;
    tiled.write_all(base_files);
    tiled.write("rooms/floor.tsx", tsx_file());
    tiled.write("rooms/Day_1/Hall.tmx", map_forms().front().text);
    tiled.write("rooms/Day_1/Hall.json", R"({"children": [{"name": "Floor", "map": "Hall.tmx"}]})");
    json.write_all(base_files);
    // The target is given as a path here, where Tiled uses an object's id. Spot is written as a
    // child of Tile_0_2 with its z already relative to that tile.
    json.write("rooms/Day_1/Hall.json", R"({"children": [{"name": "Floor", "children": [
      {"template": "Tile", "name": "Tile_0_0", "position": [0, 0, 2],
       "overrides": {".": {"SpriteRenderer": {"sprite": "s:a", "flip_x": true}}}},
      {"template": "Tile", "name": "Tile_1_0", "position": [0.5, 0.5, 2.05],
       "overrides": {".": {"SpriteRenderer": {"sprite": "s:a"}}}},
      {"template": "Tile", "name": "Tile_0_1", "position": [0.5, -0.5, 1.95],
       "overrides": {".": {"SpriteRenderer": {"sprite": "s:a"}}}},
      {"template": "Tile", "name": "Tile_0_2", "position": [1, -1, 1.9],
       "overrides": {".": {"Holder": {"label": "red"}}},
       "children": [{"name": "Spot", "position": [0, 0, -1.9]}]},
      {"template": "Tile", "name": "Tile_1_2", "position": [1.5, -0.5, 1.95],
       "overrides": {".": {"SpriteRenderer": {"sprite": "s:b"}, "Holder": {"count": 7}}}},
      {"name": "Lamp", "position": [0.5, 0.5, -1], "components": [{"class": "Holder", "fields": {
        "count": 3, "offset": [1, 2], "target": "Hall/Floor/Guard"}}]},
      {"template": "Tile", "name": "Guard", "tag": "Enemy", "active": false, "position": [0.5, -0.5, 0],
       "scale": [2, 3],
       "overrides": {".": {"Holder": {"label": "guard"}}}}
    ]}]})");
    // Returns the description rather than the scene, because the scene and its content end with
    // the call. Each folder gets a fresh scene, so nothing carries over from one to the other.
    auto state = [](const ContentFolder& folder) {
        Scene scene;
        Content content = Content::load(folder.path(), nullptr, nullptr, &scene);
        content.build_scene(scene);
        return describe_scene_state(scene);
    };
    EXPECT_EQ(state(tiled), state(json));
}

struct BadMap {
    const char* name;
    std::string map;  // rooms/Day_1/Hall.tmx
    // A piece of the message and not all of it: the message starts with the path of a temporary
    // folder, and for the cut stream the exact cell is left open.
    const char* expected;
};

std::string tmx_with_data(const std::string& data) { return tmx_map(data, true); }
std::string csv_data(const std::string& text) { return "<data encoding=\"csv\">" + text + "</data>"; }

// Cases made with replace start from a valid map and change what the case is about, so a different
// message means that another check spoke first. Cells are named (column, row) as in Tiled. A fault
// in a tile is reported at the first cell built with it, in the lattice's order: tile 0 is used by
// (0, 0) as well, but (0, 1) becomes Tile_0_0 and is built first.
std::vector<BadMap> bad_maps() {
    std::string bytes = cell_bytes(cells);
    std::string zlib = compressed(bytes, false);
    std::string cut_zlib = base64(zlib.substr(0, zlib.size() / 2));
    std::string broken_zlib = zlib;
    // The XOR value is not zero, so the byte is sure to change. Either the stream can no longer be
    // unpacked or its checksum does not match, and the case accepts the error without naming a
    // cell.
    broken_zlib[zlib.size() / 2] ^= 0x5a;
    std::string wide = tmx_with_data(csv_data(csv_text()));
    // Changes the first match only. If the text is not found, std::string::replace throws for a
    // position past the end, so a piece that no longer matches tmx_map cannot slip through as an
    // unchanged map.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // 600 cells need 600 digits and 599 commas, 1199 characters. The string starts as all commas
    // and every even place becomes a 1, so the cell count is right and only the width of 300 is
    // refused.
    std::string big_row(300 * 2 * 2 - 1, ',');
    for (std::size_t i = 0; i < big_row.size(); i += 2) big_row[i] = '1';
    // Cells in the messages come from the place in the data. The '*' follows eight base64 letters,
    // six bytes, so it is in cell 1, (1, 0). Four CSV numbers leave cell 4, (1, 1), missing. Seven
    // packed cells overflow at index 6, (0, 2), a row below the map. With firstgid 1 and four
    // tiles the numbers end at 4, so 99 is too high. Spot moved to (48, 16) lies in cell (1, 0),
    // the hole.
    return {
        {"NotIsometric", tmx_map(csv_data(csv_text()), true, "orthogonal"),
         "Hall.tmx: orientation \"orthogonal\": rooms are isometric maps"},
        {"UnknownTilesetProperty",
         replace(wide, R"(<tileset firstgid="1" source="../floor.tsx"/>)",
                 R"(<tileset firstgid="1" name="floor" tilecount="4"><tile id="0"><properties>
                    <property name="template" value="Tile"/><property name="colour" value="red"/></properties></tile></tileset>)"),
         "Hall.tmx: layer \"Floor\": cell (0, 1): tileset \"floor\": tile 0: property \"colour\": "
         "unknown tileset property"},
        {"TemplateMissing",
         replace(wide, R"(<tileset firstgid="1" source="../floor.tsx"/>)",
                 R"(<tileset firstgid="1" name="floor"><tile id="0"><properties>
                    <property name="template" value="Tile"/></properties></tile><tile id="2"><properties>
                    <property name="template" value="Tyle"/></properties></tile></tileset>)"),
         "Hall.tmx: layer \"Floor\": cell (2, 1): tileset \"floor\": tile 2: property \"template\": no template "
         "\"Tyle\""},
        {"TileWithoutTemplate",
         replace(wide, R"(<tileset firstgid="1" source="../floor.tsx"/>)", R"(<tileset firstgid="1" name="floor"/>)"),
         "Hall.tmx: layer \"Floor\": cell (0, 1): tileset \"floor\": tile 0 has no text property \"template\""},
        {"CorruptBase64", tmx_with_data("<data encoding=\"base64\">AQAAAAAA*AACAAAA</data>"),
         "Hall.tmx: layer \"Floor\": cell (1, 0): corrupt base64: unexpected '*'"},
        {"CutZlib", tmx_with_data("<data encoding=\"base64\" compression=\"zlib\">" + cut_zlib + "</data>"),
         "Hall.tmx: layer \"Floor\": cell ("},
        {"CorruptZlib",
         tmx_with_data("<data encoding=\"base64\" compression=\"zlib\">" + base64(broken_zlib) + "</data>"),
         "corrupt zlib data"},
        {"ZlibWithMoreCellsThanTheLayer",
         tmx_with_data("<data encoding=\"base64\" compression=\"zlib\">" +
                       base64(compressed(cell_bytes({1, 1, 1, 1, 1, 1, 1}), false)) + "</data>"),
         "Hall.tmx: layer \"Floor\": cell (0, 2): more data than the layer has cells"},
        {"ZstdRefused", tmx_with_data("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>"),
         "Hall.tmx: layer \"Floor\": cell (0, 0): compression \"zstd\" is not read"},
        {"CsvShort", tmx_with_data(csv_data("1,0,2,1")),
         "Hall.tmx: layer \"Floor\": cell (1, 1): missing: the layer has 4 cells, not 3 x 2"},
        {"CsvNotANumber", tmx_with_data(csv_data("1,0,x,1,1,1")),
         "Hall.tmx: layer \"Floor\": cell (2, 0): \"x\" is not a tile number"},
        {"LayerLargerThanARoom",
         replace(replace(replace(wide, "width=\"3\" height=\"2\" tilewidth", "width=\"300\" height=\"2\" tilewidth"),
                         "width=\"3\" height=\"2\">", "width=\"300\" height=\"2\">"),
                 csv_text(), big_row),
         "Hall.tmx: layer \"Floor\": cell (256, 0): the layer is 300 x 2 cells, more than a room holds (256 x 256)"},
        {"TileNumberInNoTileset", tmx_with_data(csv_data("1,0,2,1,1,99")),
         "Hall.tmx: layer \"Floor\": cell (2, 1): tile number 99 is past the end of tileset \"floor\""},
        {"FlippedVertically", tmx_with_data(csv_data("1,0,2,1," + std::to_string(1u | 0x40000000u) + ",1")),
         "Hall.tmx: layer \"Floor\": cell (1, 1): the tile is flipped vertically or turned"},
        {"OffsetOffTheLattice",
         replace(wide, R"(<layer id="1" name="Floor" width="3" height="2">)",
                 R"(<layer id="1" name="Floor" width="3" height="2" offsetx="10">)"),
         "Hall.tmx: layer \"Floor\": offset (10, 0) moves the tiles off the lattice"},
        {"UnknownObjectClass", replace(wide, "type=\"Holder\"", "type=\"Holdr\""),
         "Hall.tmx: layer \"Things\": object 1 \"Lamp\": class \"Holdr\": \"Holdr\" is neither a template nor a "
         "component class"},
        {"ObjectFieldOfTheWrongType", replace(wide, R"(name="count" type="int" value="3")", R"(name="count" value="three")"),
         "Hall.tmx: layer \"Things\": object 1 \"Lamp\": object \"Day_1/Hall/Floor/Lamp\": component \"Holder\": "
         "field \"count\": expected a whole number"},
        {"ObjectPropertyOfNoComponent", replace(wide, R"(name="count" type="int")", R"(name="speeed" type="int")"),
         "Hall.tmx: layer \"Things\": object 1 \"Lamp\": property \"speeed\": unknown property"},
        {"ClassProperty", replace(wide, R"(name="count" type="int" value="3")", R"(name="count" type="class" propertytype="Light")"),
         "Hall.tmx: layer \"Things\": object 1 \"Lamp\": property \"count\": class properties are not read"},
        {"RotatedObject", replace(wide, R"(name="Lamp" type="Holder")", R"(name="Lamp" type="Holder" rotation="30")"),
         "Hall.tmx: layer \"Things\": object 1 \"Lamp\": a turned object is not read"},
        {"OnTileOverAHole", replace(wide, R"(name="Spot" x="80" y="48")", R"(name="Spot" x="48" y="16")"),
         "Hall.tmx: layer \"Things\": object 3 \"Spot\": on_tile: no tile in the cell under the object"},
        {"InvalidXml", "<map orientation=\"isometric\"><layer></map>", "Hall.tmx: line 1: invalid XML"},
        {"ExternalTilesetMissing", replace(wide, "../floor.tsx", "../ceiling.tsx"),
         "Hall.tmx: tileset \"../ceiling.tsx\": no file "},
        {"TilesetOutsideTheContentFolder", replace(wide, "../floor.tsx", "../../../../etc/passwd"),
         "Hall.tmx: tileset \"../../../../etc/passwd\": \"../../../../etc/passwd\" lies outside the content folder"},
        {"InfiniteMap", replace(wide, "infinite=\"0\"", "infinite=\"1\""), "Hall.tmx: infinite maps are not read"},
    };
}

class BadTiledMap : public testing::TestWithParam<BadMap> {};

// The load itself has to fail, before any build_scene, and the message has to begin with the map's
// path and hold the expected piece.
TEST_P(BadTiledMap, StopsTheLoadNamingTheMapLayerAndCell) {
    register_test_classes();
    register_paint();
    // The journal is shared by all tests in the process, so lines from an earlier one are dropped
    // first.
    journal().clear();
    ContentFolder folder;
    folder.write_all(base_files);
    folder.write("rooms/floor.tsx", tsx_file());
    folder.write("rooms/Day_1/Hall.tmx", GetParam().map);
    folder.write("rooms/Day_1/Hall.json", R"({"children": [{"name": "Floor", "map": "Hall.tmx"}]})");
    Scene scene;
    try {
        Content::load(folder.path(), nullptr, nullptr, &scene);
        // FAIL records the failure and leaves the test by returning, so by default the handler
        // below does not see it.
        FAIL() << "loaded without an error";
    } catch (const ContentError& e) {
        std::string message = e.what();
        // rfind with position 0 can match only at the start, which makes this a test for a prefix.
        // generic_string gives forward slashes on every platform.
        EXPECT_EQ(message.rfind((folder.path() / "rooms/Day_1/Hall.tmx").generic_string(), 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
    EXPECT_TRUE(journal().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadTiledMap, testing::ValuesIn(bad_maps()),
                         [](const testing::TestParamInfo<BadMap>& info) { return info.param.name; });

// Here the fault is in the room's key "map", before any map is read, so the message names
// Hall.json and the object Floor instead of a map file.
TEST(TiledMapFile, MapKeyOutsideTheContentFolderOrMissingIsRefused) {
    register_test_classes();
    register_paint();
    const std::pair<const char*, const char*> cases[] = {
        {"../../../outside.tmx", "key \"map\": \"../../../outside.tmx\" lies outside the content folder"},
        {"Attic.tmx", "key \"map\": no map file "},
    };
    for (const auto& [name, expected] : cases) {
        // A new folder and scene for each case, so that neither sees the other's room file.
        ContentFolder folder;
        folder.write_all(base_files);
        folder.write("rooms/Day_1/Hall.json", std::string(R"({"children": [{"name": "Floor", "map": ")") + name + "\"}]}");
        Scene scene;
        try {
            Content::load(folder.path(), nullptr, nullptr, &scene);
            // ADD_FAILURE does not return as FAIL would, so the remaining case still runs.
            ADD_FAILURE() << name << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("rooms/Day_1/Hall.json: object \"Day_1/Hall/Floor\": " +
                                                 std::string(expected)),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::content_test
