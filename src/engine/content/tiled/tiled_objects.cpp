/*
 * Builds game objects from a Tiled map. attach_tiled_maps answers the "map" key: it finds and
 * reads the file, and MapPlacer turns the result into JSON nodes for ObjectBuilder. Tile layers go
 * first and record their tiles by lattice cell; objects are then planned, which may look up a tile
 * to stand on, given paths, and built. FieldSet gathers field values from shorthands, properties
 * and flips, a later value replacing an earlier one, so the order of those calls decides who wins.
 */
#include "engine/content/tiled/tiled_objects.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/content/content_error.h"
#include "engine/content/tiled/tile_shorthands.h"
#include "engine/content/tiled/tiled_layer_data.h"
#include "engine/content/tiled/tiled_map_reader.h"
#include "engine/core/object.h"
#include "engine/reflect/registry.h"

namespace engine {

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ContentError(where + ": " + what); }

// Stream formatting keeps messages short: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string number_text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The game's lattice: column + 1 is half a unit right and up, row + 1 half a unit right and down. Tiled
// draws its x axis down to the right and its y axis down to the left, so Tiled's x is the game's row and
// its y runs against the game's column; the map's left corner cell is column 0, row 0 at the origin.
struct Lattice {
    int height = 0;
    // With height 4, Tiled's cell (0, 3) is column 0, row 0 at (0, 0), and (1, 3) is row 1 at
    // (0.5, -0.5). It takes doubles because objects may lie between cell centres.
    Vec2 cell_position(double tiled_x, double tiled_y) const {
        double row = tiled_x, column = height - 1 - tiled_y;
        return {static_cast<float>(0.5 * (column + row)), static_cast<float>(0.5 * (column - row))};
    }
    // Undoes cell_position: x + y is the column and x - y the row. Rounding picks the cell whose
    // centre is nearest along both axes, so (0.7, 0.1) gives 0.8 and 0.6, column 1, row 1.
    static std::pair<long, long> cell_of(Vec2 p) {
        return {std::lround(double(p.x) + p.y), std::lround(double(p.x) - p.y)};  // column, row
    }
};

// Positions and depths become floats; anything this far out is a broken map, not a room.
double in_range(double v, const std::string& where, const std::string& what) {
    // The finite test is needed for NaN, which compares false with the limit and would slip past
    // it.
    if (!std::isfinite(v) || std::abs(v) > 1e6) fail(where, what + " " + number_text(v) + " is out of range");
    return v;
}

// Tiles further up the screen lie further back.
float depth_for(double base_z, float y) { return static_cast<float>((10.0 * base_z + y) / 10.0); }

// A missing property gives the fallback; one that is there must be a number within range, so a
// mistyped value is not quietly replaced.
double number_property(const TiledProperties& props, const char* name, double fallback, const std::string& where) {
    const TiledProperty* p = find_property(props, name);
    if (!p) return fallback;
    if (!p->value.is_number()) fail(where + ": property \"" + name + "\"", "expected a number");
    return in_range(p->value.get<double>(), where + ": property \"" + name + "\"", "the value");
}

// Takes the highest first_gid that is not above the number, so the order of the tilesets does not
// matter. With tilesets starting at 1 and 101, number 150 belongs to the second. The flip bits
// must be masked off before the call.
const TiledTileset* tileset_of(const TiledMap& map, std::uint32_t gid) {
    const TiledTileset* best = nullptr;
    for (const TiledTileset& t : map.tilesets) {
        if (t.first_gid <= gid && (!best || t.first_gid > best->first_gid)) best = &t;
    }
    return best;
}

// The properties of the tile a placed number names.
const TiledProperties& tile_properties(const TiledMap& map, std::uint32_t gid, const std::string& where,
                                       std::string& tile_where) {
    // Drops the flip bits first: 0x80000005 is tile number 5.
    std::uint32_t id = gid & tiled_gid_mask;
    const TiledTileset* tileset = tileset_of(map, id);
    if (!tileset) fail(where, "tile number " + std::to_string(id) + " is in no tileset of the map");
    std::uint32_t local = id - tileset->first_gid;
    // An external tileset is named by its own file; an embedded one lies in the map already named.
    tile_where = (tileset->shown == map.shown ? "" : tileset->shown + ": ") + "tileset \"" + tileset->name +
                 "\": tile " + std::to_string(local);
    // A number beyond the last tileset still lands in that tileset, so its tile count has to catch
    // it. A count of 0 means the size is not known, and the test is skipped.
    if (tileset->tile_count > 0 && local >= tileset->tile_count)
        fail(where, "tile number " + std::to_string(id) + " is past the end of tileset \"" + tileset->name + "\"");
    // Shared and static, because a reference is returned even for a tile that has no entry.
    static const TiledProperties none;
    auto it = tileset->tiles.find(local);
    return it == tileset->tiles.end() ? none : it->second;
}

// The fields of one object node, gathered from properties and written as an instance's overrides or a
// plain object's components.
class FieldSet {
public:
    // `components` are the classes the object will carry, for properties written without a class.
    FieldSet(std::string where, std::vector<std::string> components)
        : where_(std::move(where)), components_(std::move(components)) {}

    // Keeps values by child path, then class, then field. Setting a field twice keeps the second
    // value. Names are stored as given; it is set_property that looks them up.
    void set(const std::string& child, const std::string& class_name, const std::string& field, Json value) {
        fields_[child][class_name][field] = std::move(value);
    }

    // A property "<field>", "<Class>.<field>" or "<Child/Path>/<Class>.<field>".
    void set_property(const TiledProperty& p, const std::function<std::string(int)>& object_path) {
        std::string where = where_ + ": property \"" + p.name + "\"";
        std::string child = ".", target = p.name;
        // Splits at the last slash and then at the first dot: "Lamp/Bulb/Light.color" is field
        // "color" of class "Light" on the child "Lamp/Bulb". Without a slash the child is ".", the
        // object itself.
        if (auto slash = target.rfind('/'); slash != std::string::npos) {
            child = target.substr(0, slash);
            target = target.substr(slash + 1);
        }
        std::string class_name, field = target;
        if (auto dot = target.find('.'); dot != std::string::npos) {
            class_name = target.substr(0, dot);
            field = target.substr(dot + 1);
        } else if (child == ".") {
            // Only the object itself can have its class worked out, since components_ lists the
            // classes of the object and not those of its children.
            class_name = class_with_field(field, where);
        } else {
            fail(where, "a child's field is written \"Child/Class.field\"");
        }
        // Class and field are looked up now, while the property's name is at hand for the message.
        // A field without a load function cannot be set from content and counts as unknown.
        const ClassInfo* info = registry().find(class_name);
        if (!info) fail(where, "unknown class \"" + class_name + "\"");
        const FieldInfo* f = info->find_field(field);
        if (!f || !f->load) fail(where, "unknown field \"" + field + "\" of " + class_name);
        set(child, class_name, field, value_for(p, *f, where, object_path));
    }

    const std::map<std::string, std::map<std::string, Json>>& by_child() const { return fields_; }

private:
    // Finds the one component class that has the field. The same class listed twice is no
    // conflict, but two different classes are, as choosing one would depend on their order. Class
    // names missing from the registry are passed over.
    std::string class_with_field(const std::string& field, const std::string& where) const {
        std::string found;
        for (const std::string& c : components_) {
            const ClassInfo* info = registry().find(c);
            const FieldInfo* f = info ? info->find_field(field) : nullptr;
            if (!f || !f->load) continue;
            if (!found.empty() && found != c)
                fail(where, "both " + found + " and " + c + " have this field: write \"" + c + "." + field + "\"");
            found = c;
        }
        if (found.empty()) fail(where, "unknown property: no component of the object has a field \"" + field + "\"");
        return found;
    }

    static Json value_for(const TiledProperty& p, const FieldInfo& f, const std::string& where,
                          const std::function<std::string(int)>& object_path) {
        // Handles references: a non-zero id becomes the path of that object, and a null value
        // without an id stays null, pointing at nothing.
        if (p.object_id != 0 || (p.value.is_null())) {
            if (p.object_id == 0) return nullptr;
            return object_path(p.object_id);
        }
        // Tiled has no vectors or lists: those are written as JSON text, "[0.5, 0.8]".
        static const char* const structured[] = {"vector2", "vector3", "list", "object", "component"};
        bool is_structured = false;
        for (const char* s : structured) is_structured = is_structured || f.type_name == s;
        // Text is parsed just for field types that hold a structure, and just when it opens with a
        // bracket or brace; other text goes on unchanged to the field. So "[0.5, 0.8]" becomes an
        // array for a vector2 but stays text for a field of another type.
        if (is_structured && p.value.is_string()) {
            const std::string& text = p.value.get_ref<const std::string&>();
            if (!text.empty() && (text.front() == '[' || text.front() == '{')) {
                // Parsing without exceptions marks bad text as discarded, so the fault can be
                // reported with the property's name.
                Json parsed = Json::parse(text, nullptr, false);
                if (parsed.is_discarded()) fail(where, "\"" + text + "\" is not valid JSON");
                return parsed;
            }
        }
        return p.value;
    }

    std::string where_;
    std::vector<std::string> components_;
    std::map<std::string, std::map<std::string, Json>> fields_;
};

// Runs the expansion and stores its result on the object itself. The std::invalid_argument a
// shorthand may throw becomes a ContentError naming the property; other exceptions pass through
// untouched.
void apply_shorthand(const TileShorthand& expand, const TiledProperty& p, const std::string& where, FieldSet& fields) {
    Json expanded;
    try {
        expanded = expand(p.value);
    } catch (const std::invalid_argument& e) {
        fail(where + ": property \"" + p.name + "\"", e.what());
    }
    for (const auto& [class_name, values] : expanded.items()) {
        for (const auto& [field, value] : values.items()) fields.set(".", class_name, field, value);
    }
}

// One name for each component, in the component order of the template root; FieldSet uses the list
// to find the class of a bare field name.
std::vector<std::string> component_classes(const Object* root) {
    std::vector<std::string> out;
    for (const auto& c : root->components()) out.push_back(c->class_info().name);
    return out;
}

// Writes child, class and field as nested objects, such as {".": {"SpriteRenderer": {"flip_x":
// true}}}.
Json overrides_json(const FieldSet& fields) {
    Json overrides = Json::object();
    for (const auto& [child, classes] : fields.by_child()) {
        for (const auto& [class_name, values] : classes) overrides[child][class_name] = values;
    }
    return overrides;
}

// Does the work of one map. It holds references to the map, builder and lookup, which must outlive
// it, and its two tables link the passes: tiles_ is filled by the tile layers and read while
// planning, paths_ is filled after planning and read while building.
class MapPlacer {
public:
    MapPlacer(const TiledMap& map, Object* parent, ObjectBuilder& builder, const TemplateLookup& templates)
        : map_(map), parent_(parent), builder_(builder), templates_(templates), lattice_{map.height} {}

    // Tiles first, so that objects can stand on them.
    void run() {
        for (const TiledLayer& layer : map_.layers) {
            if (layer.kind == TiledLayer::Kind::tiles) place_tiles(layer);
        }
        place_objects();
    }

private:
    std::string layer_where(const TiledLayer& layer) const { return map_.shown + ": layer \"" + layer.name + "\""; }

    // For names that have to be templates: a failed lookup throws with the reason the lookup gave.
    // plan_object calls templates_ itself, with false, where the name may just as well be a
    // component class.
    Object* template_root(const std::string& name, const std::string& where) const {
        std::string problem;
        Object* root = templates_(name, true, problem);
        if (!root) fail(where, problem);
        return root;
    }

    // Tile layers may be shifted only along the lattice, or their tiles would fall between cells.
    Vec2 tile_layer_shift(const TiledLayer& layer) const {
        in_range(layer.offset_x, layer_where(layer), "offset x");
        in_range(layer.offset_y, layer_where(layer), "offset y");
        // With tiles of 64 x 32 pixels a half step is 32 by 16. An offset of (32, 16) is one step
        // each way and moves the layer by one row; (32, 0) is a whole number of steps too, but
        // would land between cells.
        double half_w = map_.tile_width / 2.0, half_h = map_.tile_height / 2.0;
        double a = layer.offset_x / half_w, b = layer.offset_y / half_h;
        bool whole = std::abs(a - std::round(a)) < 1e-6 && std::abs(b - std::round(b)) < 1e-6;
        // The steps must add up to an even number. Comparing with 0 rather than 1 matters for
        // negative sums, whose remainder is -1.
        if (!whole || (std::lround(a) + std::lround(b)) % 2 != 0)
            fail(layer_where(layer), "offset (" + number_text(layer.offset_x) + ", " + number_text(layer.offset_y) +
                                         ") moves the tiles off the lattice: shift a tile layer by whole cells (" +
                                         number_text(half_w) + ", " + number_text(half_h) + " pixels a step)");
        return shift(layer);
    }
    // One tile width or height in pixels is one unit. The y is negated because Tiled's pixels
    // count downwards while the game's y goes up. Object layers use this directly, so they may be
    // shifted by any amount within range.
    Vec2 shift(const TiledLayer& layer) const {
        in_range(layer.offset_x, layer_where(layer), "offset x");
        in_range(layer.offset_y, layer_where(layer), "offset y");
        return {static_cast<float>(layer.offset_x / map_.tile_width),
                static_cast<float>(-layer.offset_y / map_.tile_height)};
    }

    // Expects `cells` to hold width x height numbers, as the index below is not checked against
    // it.
    void place_tiles(const TiledLayer& layer) {
        Vec2 offset = tile_layer_shift(layer);
        double base_z = number_property(layer.properties, "z", 0, layer_where(layer));
        for (const TiledProperty& p : layer.properties) {
            if (p.name != "z") fail(layer_where(layer) + ": property \"" + p.name + "\"", "unknown layer property (a tile layer knows \"z\")");
        }
        // Row by row of the game's lattice: Tiled's x is the row, and its y runs against the column.
        for (int x = 0; x < layer.width; ++x) {
            // Counting y down makes the game's column count up from 0, so tiles are built by row
            // and then by column.
            for (int y = layer.height - 1; y >= 0; --y) {
                std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(layer.width) + x;
                std::uint32_t gid = layer.cells[index];
                // The flip bits are masked off, so a cell holding nothing but flip bits is a hole
                // as well.
                if ((gid & tiled_gid_mask) == 0) continue;  // a hole
                place_tile(layer, gid, x, y, cell_name(index, layer.width), offset, base_z);
            }
        }
    }

    // Builds the object for one cell. The tile's "template" property says what to build, and its
    // other properties become overrides on that template. Checks come before the build, so a
    // refused tile adds nothing to the parent.
    void place_tile(const TiledLayer& layer, std::uint32_t gid, int x, int y, const std::string& cell, Vec2 offset,
                    double base_z) {
        std::string where = layer_where(layer) + ": " + cell;
        std::string tile_where;
        const TiledProperties& props = tile_properties(map_, gid, where, tile_where);
        const TiledProperty* name = find_property(props, "template");
        if (!name || !name->value.is_string() || name->value.get<std::string>().empty())
            fail(where, tile_where + " has no text property \"template\" naming the template it places");
        std::string template_name = name->value.get<std::string>();
        Object* root = template_root(template_name, where + ": " + tile_where + ": property \"template\"");

        FieldSet fields(where + ": " + tile_where, component_classes(root));
        for (const TiledProperty& p : props) {
            if (p.name == "template") continue;
            // A registered shorthand is tried before the fields, so it hides a field of the same
            // name; that field can still be written as "<Class>.<field>".
            if (const TileShorthand* s = find_tile_shorthand(p.name)) {
                apply_shorthand(*s, p, where + ": " + tile_where, fields);
            } else if (p.name.find('.') != std::string::npos || is_field_name(p.name, root)) {
                fields.set_property(p, [&](int id) { return object_path(id, where); });
            } else {
                fail(where + ": " + tile_where + ": property \"" + p.name + "\"",
                     "unknown tileset property (a tile knows \"template\", the fields of its template's components"
                     " and \"<Class>.<field>\")");
            }
        }
        // Comes after the properties, so a flipped cell wins over a flip_x written on the tile.
        apply_flips(gid, root, where, fields);

        // The name counts cells within the layer and leaves out its offset: with height 4, the
        // cell x 1, y 3 ends in "_0_1". The key in tiles_ below is taken from the shifted position
        // instead.
        int column = lattice_.height - 1 - y, row = x;
        Vec2 p = lattice_.cell_position(x, y) + offset;
        // A base z of 1 at y 0.5 gives depth 1.05, so one step of z weighs as much as ten units of
        // y.
        Json node = {{"template", template_name},
                     {"name", template_name + "_" + std::to_string(column) + "_" + std::to_string(row)},
                     {"position", {p.x, p.y, depth_for(base_z, p.y)}}};
        // Tiles of a hidden layer are still built and recorded, so an object can stand on them.
        if (!layer.visible) node["active"] = false;
        if (!fields.by_child().empty()) node["overrides"] = overrides_json(fields);
        Object* tile = builder_.build_in_file(node, parent_, where);
        // A tile placed later in the same cell replaces the earlier one here, so on_tile finds the
        // one from the last such layer.
        tiles_[Lattice::cell_of(p)] = tile;
    }

    // Tells a field that can be loaded from an unknown word, so that place_tile can list what a
    // tile accepts in its message.
    static bool is_field_name(const std::string& name, const Object* root) {
        for (const auto& c : root->components()) {
            const FieldInfo* f = c->class_info().find_field(name);
            if (f && f->load) return true;
        }
        return false;
    }

    // A horizontal flip is the sprite's own; the others would draw the tile wrongly, so they are refused.
    void apply_flips(std::uint32_t gid, const Object* root, const std::string& where, FieldSet& fields) const {
        if (gid & (tiled_flip_vertical | tiled_flip_diagonal | tiled_rotate_hex))
            fail(where, "the tile is flipped vertically or turned, which the game does not draw: flip tiles only horizontally");
        if (!(gid & tiled_flip_horizontal)) return;
        // Looks for the component first, since the override below would otherwise name a class the
        // template does not carry.
        bool has_sprite = false;
        for (const auto& c : root->components()) has_sprite = has_sprite || c->class_info().name == "SpriteRenderer";
        if (!has_sprite) fail(where, "the tile is flipped, but its template has no SpriteRenderer to flip");
        fields.set(".", "SpriteRenderer", "flip_x", true);
    }

    // What planning finds out about one object and building needs. The layer, object and
    // tile_properties pointers lead into the map, which must stay unchanged until the last object
    // is built. `classes` is used only when template_name is empty.
    struct ObjectPlan {
        const TiledLayer* layer = nullptr;
        const TiledObject* object = nullptr;
        std::string where, name, template_name, path;
        std::vector<std::string> classes;
        const TiledProperties* tile_properties = nullptr;
        Object* parent = nullptr;
        Vec3 position;
        std::string tag;
        Json scale;  // null: the template's own
        bool active = true;
    };

    // Every object is planned before any is built, so that a property can point at one further down.
    void place_objects() {
        std::vector<ObjectPlan> plans;
        for (const TiledLayer& layer : map_.layers) {
            if (layer.kind != TiledLayer::Kind::objects) continue;
            ObjectLayerSettings settings = layer_settings(layer);
            for (const TiledObject& o : layer.objects) plans.push_back(plan_object(layer, settings, o));
        }
        // Should two objects share an id, the later path stays and references go to that one.
        for (const ObjectPlan& plan : plans) paths_[plan.object->id] = plan.path;
        for (const ObjectPlan& plan : plans) build_object(plan);
    }

    struct ObjectLayerSettings {
        double z = 0;
        bool on_tile = false;
    };

    // Reads the defaults for the objects of a layer, which an object's own "z" and "on_tile"
    // replace. Other names are refused, so that a misspelt setting does not go unnoticed.
    ObjectLayerSettings layer_settings(const TiledLayer& layer) const {
        ObjectLayerSettings out;
        for (const TiledProperty& p : layer.properties) {
            std::string at = layer_where(layer) + ": property \"" + p.name + "\"";
            if (p.name == "z") {
                if (!p.value.is_number()) fail(at, "expected a number");
                out.z = in_range(p.value.get<double>(), at, "the value");
            } else if (p.name == "on_tile") {
                if (!p.value.is_boolean()) fail(at, "expected true or false");
                out.on_tile = p.value.get<bool>();
            } else {
                fail(at, "unknown layer property (an object layer knows \"z\" and \"on_tile\")");
            }
        }
        return out;
    }

    // Works out name, template or classes, parent, position and path without building anything. It
    // must run after the tile layers, because on_tile looks in tiles_ and the path may include the
    // tile's.
    ObjectPlan plan_object(const TiledLayer& layer, const ObjectLayerSettings& settings, const TiledObject& o) {
        ObjectPlan plan;
        plan.layer = &layer;
        plan.object = &o;
        plan.name = o.name;
        // An unnamed object borrows its class if that is a single word: "Door" is named "Door",
        // while "Sprite, Door" with id 7 becomes "Object_7".
        if (plan.name.empty())
            plan.name = !o.type.empty() && o.type.find_first_of(", ") == std::string::npos ? o.type
                                                                                          : "Object_" + std::to_string(o.id);
        plan.where = layer_where(layer) + ": object " + std::to_string(o.id) + " \"" + plan.name + "\"";
        const std::string& where = plan.where;
        using Shape = TiledObject::Shape;
        if (o.shape == Shape::polygon || o.shape == Shape::polyline || o.shape == Shape::text)
            fail(where, "only points, rectangles, ellipses and tiles are read as objects");
        if (o.rotation != 0) fail(where, "a turned object is not read: set its rotation to 0");

        // Starts from the layer's settings, so the object's own properties below win.
        double z = settings.z;
        bool on_tile = settings.on_tile;
        // Hidden in Tiled means inactive in the game, whether the object or its layer is hidden.
        // An "active" property below overrides both.
        plan.active = o.visible && layer.visible;
        for (const TiledProperty& p : o.properties) {
            std::string at = where + ": property \"" + p.name + "\"";
            if (p.name == "tag") {
                if (!p.value.is_string()) fail(at, "expected text");
                plan.tag = p.value.get<std::string>();
            } else if (p.name == "z") {
                if (!p.value.is_number()) fail(at, "expected a number");
                z = in_range(p.value.get<double>(), at, "the value");
            } else if (p.name == "scale") {
                // Tiled has no vectors: "[2, 2]" as text, checked by the builder like any scale.
                plan.scale = p.value.is_string() ? Json::parse(p.value.get<std::string>(), nullptr, false) : p.value;
                // Text that is not JSON parses to a discarded value, which has to be caught before
                // it reaches the node.
                if (plan.scale.is_discarded()) fail(at, "expected [sx, sy] or [sx, sy, sz]");
            } else if (p.name == "active" || p.name == "on_tile") {
                if (!p.value.is_boolean()) fail(at, "expected true or false");
                (p.name == "active" ? plan.active : on_tile) = p.value.get<bool>();
            }
        }

        if (o.shape == Shape::tile) {
            // Tile objects do not go through apply_flips, so the flips that are not drawn are
            // refused here.
            if (o.gid & (tiled_flip_vertical | tiled_flip_diagonal | tiled_rotate_hex))
                fail(where, "the tile is flipped vertically or turned, which the game does not draw");
            std::string tile_where;
            plan.tile_properties = &tile_properties(map_, o.gid, where, tile_where);
            // The tile's template is a first choice only; a class on the object can replace it
            // below.
            if (const TiledProperty* t = find_property(*plan.tile_properties, "template"); t && t->value.is_string())
                plan.template_name = t->value.get<std::string>();
        }
        if (!o.type.empty()) {
            std::string problem;
            // The class is tried as a template name first. If there is none, it is a list of
            // component classes parted by commas or spaces: "Sprite, Door" gives "Sprite" and
            // "Door".
            if (templates_(o.type, false, problem)) {
                plan.template_name = o.type;
            } else {
                // Listed components replace the tile's template, but the tile's other properties
                // still apply to them.
                plan.template_name.clear();
                std::string list = o.type;
                for (char& c : list) c = c == ',' ? ' ' : c;
                std::istringstream words(list);
                for (std::string w; words >> w;) {
                    if (!registry().find(w))
                        fail(where, "class \"" + o.type + "\": \"" + w + "\" is neither a template nor a component class");
                    plan.classes.push_back(w);
                }
            }
        }
        // The result is dropped: the call makes a missing template fail during planning, before
        // any object has been built.
        if (!plan.template_name.empty()) template_root(plan.template_name, where);

        // Tiled measures object positions along its axes in tile heights.
        double ax = in_range(o.x, where, "x"), ay = in_range(o.y, where, "y");
        // Rectangles and ellipses are placed by their centre, so half the size is added; points
        // and tile objects keep the position they have.
        if (o.shape == Shape::rectangle || o.shape == Shape::ellipse) {
            in_range(o.width, where, "width");
            in_range(o.height, where, "height");
            ax += o.width / 2;
            ay += o.height / 2;
        }
        // The half moves from a cell's corner to its centre, where its index lies. With height 4
        // and tiles 32 pixels high, the point (48, 112) becomes (1, 3), which is row 1, column 0
        // at (0.5, -0.5).
        Vec2 p = lattice_.cell_position(ax / map_.tile_height - 0.5, ay / map_.tile_height - 0.5) + shift(layer);
        plan.position = {p.x, p.y, static_cast<float>(z)};
        plan.parent = parent_;
        if (on_tile) {
            // Looks up the cell after the layer's shift, the same way tiles_ was filled, so
            // shifted tile and object layers still meet.
            auto it = tiles_.find(Lattice::cell_of(p));
            if (it == tiles_.end()) fail(where, "on_tile: no tile in the cell under the object");
            plan.parent = it->second;
            // The tile becomes the parent, so the position is made relative to it. That includes
            // z: without this, the tile's own depth would be added to the object's.
            plan.position = plan.position - plan.parent->local_position();
        }
        // A path of "." adds no prefix; otherwise an object on a tile gets a path like
        // "Floor_0_1/Lamp". It must match the name and parent that build_object uses, or
        // references would miss the object.
        std::string parent_path = builder_.path_of(plan.parent);
        plan.path = parent_path == "." ? plan.name : parent_path + "/" + plan.name;
        return plan;
    }

    // Properties the engine reads itself rather than fields of a component.
    static bool is_placement_property(const std::string& name) {
        // These names are read in plan_object. A new one needs a place in both, or build_object
        // would take it for a component field and refuse it.
        return name == "tag" || name == "active" || name == "z" || name == "on_tile" || name == "scale";
    }

    // Turns a Tiled id into the path written in a reference field. It relies on paths_, which
    // place_objects completes before it builds the first object.
    std::string object_path(int id, const std::string& where) const {
        auto it = paths_.find(id);
        if (it == paths_.end()) fail(where, "no object " + std::to_string(id) + " in the map");
        return it->second;
    }

    // Collects the fields, makes the node and builds it. Values come from the tile, then its flip,
    // then the object's own properties, so the object has the last word. With a template they are
    // written as overrides, without one as the fields of the listed components.
    void build_object(const ObjectPlan& plan) {
        const std::string& where = plan.where;
        Object* root = plan.template_name.empty() ? nullptr : template_root(plan.template_name, where);
        FieldSet fields(where, root ? component_classes(root) : plan.classes);
        auto path_for = [&](int id) { return object_path(id, where); };
        // Anything that is not a shorthand goes to set_property, which refuses unknown names
        // itself.
        auto take = [&](const TiledProperty& p) {
            if (const TileShorthand* s = find_tile_shorthand(p.name)) {
                apply_shorthand(*s, p, where, fields);
            } else {
                fields.set_property(p, path_for);
            }
        };
        if (plan.tile_properties) {
            for (const TiledProperty& p : *plan.tile_properties) {
                if (p.name != "template") take(p);
            }
            // Set before the object's own properties, so a flip_x written on the object wins over
            // the flip.
            if (plan.object->gid & tiled_flip_horizontal) fields.set(".", "SpriteRenderer", "flip_x", true);
        }
        for (const TiledProperty& p : plan.object->properties) {
            if (!is_placement_property(p.name)) take(p);
        }

        Json node = {{"name", plan.name}, {"position", {plan.position.x, plan.position.y, plan.position.z}}};
        if (!plan.tag.empty()) node["tag"] = plan.tag;
        if (!plan.scale.is_null()) node["scale"] = plan.scale;
        if (!plan.active) node["active"] = false;
        if (root) {
            node["template"] = plan.template_name;
            if (!fields.by_child().empty()) node["overrides"] = overrides_json(fields);
        } else {
            for (const auto& [child, by_class] : fields.by_child()) {
                for (const auto& [c, values] : by_class) {
                    // Without a template the object has no children and just the listed
                    // components, so a value for anything else, including the flip set above, has
                    // nowhere to go and is refused.
                    if (child != "." || std::find(plan.classes.begin(), plan.classes.end(), c) == plan.classes.end())
                        fail(where, "a property sets " + c + "." + values.begin().key() +
                                        ", but the object's class lists no " + c);
                }
            }
            Json components = Json::array();
            auto own = fields.by_child().find(".");
            for (const std::string& c : plan.classes) {
                Json entry = {{"class", c}};
                if (own != fields.by_child().end()) {
                    // A listed class without values gets an entry with its name alone.
                    if (auto f = own->second.find(c); f != own->second.end()) entry["fields"] = f->second;
                }
                components.push_back(entry);
            }
            // An object with neither template nor classes is still built, with no components: its
            // name and position can serve as a mark in the room.
            if (!components.empty()) node["components"] = components;
        }
        builder_.build_in_file(node, plan.parent, where);
    }

    const TiledMap& map_;
    Object* parent_;
    ObjectBuilder& builder_;
    const TemplateLookup& templates_;
    Lattice lattice_;
    // Tiles by (column, row) after the layer's shift. The pointers come from the builder and are
    // not freed here.
    std::map<std::pair<long, long>, Object*> tiles_;
    // Object paths by Tiled's id.
    std::map<int, std::string> paths_;
};

// Binary mode keeps the bytes as they are on disk, with no change to line ends.
std::string read_file(const std::filesystem::path& file, const std::string& shown) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shown + ": cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A file named inside content stays inside the content folder, whatever its ".." say.
std::filesystem::path inside(const std::filesystem::path& content, const std::filesystem::path& folder,
                             const std::string& name, const std::string& where) {
    // Joins and compares paths as text. From "content/maps", "../tiles/a.tsx" becomes
    // "content/tiles/a.tsx" and is accepted, while "../../a.tsx" becomes "a.tsx", which relative
    // to "content" begins with ".." and is refused.
    std::filesystem::path p(name);
    if (name.empty() || p.is_absolute()) fail(where, "\"" + name + "\" is not a file beside this one");
    std::filesystem::path full = (folder / p).lexically_normal();
    std::filesystem::path relative = full.lexically_relative(content.lexically_normal());
    // An empty result means that there is no relative path at all; testing it first also keeps
    // begin() from being read on an empty path.
    if (relative.empty() || *relative.begin() == "..")
        fail(where, "\"" + name + "\" lies outside the content folder");
    return full;
}

}  // namespace

// The placer lives for this one call, so its tables are not shared between maps.
void place_tiled_map(const TiledMap& map, Object* parent, ObjectBuilder& builder, const TemplateLookup& templates) {
    MapPlacer(map, parent, builder, templates).run();
}

void attach_tiled_maps(ObjectBuilder& builder, const std::filesystem::path& content, TemplateLookup templates,
                       std::function<void(const std::filesystem::path&)> read) {
    // The handler owns its copies of the content path and both functions, so it does not rely on
    // this call's arguments. The builder is held by reference and has to exist whenever the
    // handler runs.
    builder.handle_key("map", [&builder, content, templates = std::move(templates),
                               read = std::move(read)](const Json& value, Object* object) {
        if (!value.is_string()) builder.fail("expected the file name of a Tiled map");
        std::string where = builder.where_now();
        // The map's name is relative to the content file being built, not to the content folder.
        std::filesystem::path folder = std::filesystem::path(builder.file()).parent_path();
        std::filesystem::path file = inside(content, folder, value.get<std::string>(), where);
        std::string shown = file.generic_string();
        std::error_code ec;
        // With an error code, a path that cannot be examined counts as no file instead of throwing
        // a filesystem error.
        if (!std::filesystem::is_regular_file(file, ec)) builder.fail("no map file " + shown);
        // The callback, if there is one, hears of a file before it is opened; tileset files are
        // reported the same way.
        if (read) read(file);
        std::filesystem::path map_folder = file.parent_path();
        // Looks for tilesets beside the map, not beside the file that named the map. It captures
        // local variables by reference, so it must not be kept after this handler returns.
        TilesetFiles tilesets = [&](const std::string& source) {
            std::filesystem::path ts = inside(content, map_folder, source, shown + ": tileset \"" + source + "\"");
            if (!std::filesystem::is_regular_file(ts, ec))
                throw ContentError(shown + ": tileset \"" + source + "\": no file " + ts.generic_string());
            if (read) read(ts);
            return TilesetFile{read_file(ts, ts.generic_string()), ts.generic_string()};
        };
        TiledMap map = read_tiled_map(read_file(file, shown), shown, tilesets);
        place_tiled_map(map, object, builder, templates);
    });
}

}  // namespace engine
