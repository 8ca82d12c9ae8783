/*
 * Builds object trees from JSON nodes, either new objects with components or copies of templates
 * with overrides. build() recurses through build_children, and on the way file_, object_,
 * component_, field_ and key_ record the current place so that fail() can name it. Field loaders
 * call back into the builder for sprites, sounds, template roots and object paths. Object paths
 * are only collected during building; the owner calls resolve_references() once the whole tree
 * exists. Handlers for extra keys must be registered before build().
 */
#include "engine/content/object_builder.h"

#include <algorithm>

#include "engine/content/assets.h"
#include "engine/content/content_error.h"
#include "engine/core/object.h"
#include "engine/reflect/registry.h"

namespace engine {

namespace {

// Clears one part of the error context when a scope ends, also when a ContentError passes through.
class ScopedText {
public:
    // Takes the old text out of the slot and puts it back on destruction, so scopes on the same
    // slot can nest. The message of an error is put together in fail() before unwinding starts, so
    // it still sees the inner text.
    ScopedText(std::string& slot, std::string text) : slot_(slot), saved_(std::move(slot)) {
        slot_ = std::move(text);
    }
    ~ScopedText() { slot_ = std::move(saved_); }
    ScopedText(const ScopedText&) = delete;
    ScopedText& operator=(const ScopedText&) = delete;

private:
    std::string& slot_;
    std::string saved_;
};

// Deeper trees would exhaust the stack of the recursive walks over objects; no room needs a tenth.
constexpr int kMaxObjectDepth = 200;

// Counts levels including the object itself, so an object without children has height 1.
int height_of(const Object* o) {
    int h = 0;
    for (const Object* c : o->children()) h = std::max(h, height_of(c));
    return h + 1;
}

// Gives the first live component of that exact class name, or null. With two of the same class, an
// override reaches only the first.
Behaviour* component_named(const Object* object, const std::string& class_name) {
    for (const auto& c : object->components()) {
        if (!c->destroyed() && c->class_info().name == class_name) return c.get();
    }
    return nullptr;
}

}  // namespace

ObjectBuilder::ObjectBuilder(Scene& scene, std::string file, Paths paths, TemplateLookup templates)
    : scene_(scene), file_(std::move(file)), paths_(paths), templates_(std::move(templates)) {}

// Only the parts that are set appear, from the file inwards, for example: file: object
// "Room/Door": component "X": field "y".
std::string ObjectBuilder::where() const {
    std::string w = file_;
    if (object_) w += ": object \"" + object_->path() + "\"";
    if (!component_.empty()) w += ": component \"" + component_ + "\"";
    if (!field_.empty()) w += ": field \"" + field_ + "\"";
    if (!key_.empty()) w += ": key \"" + key_ + "\"";
    return w;
}

void ObjectBuilder::fail(const std::string& what) {
    throw ContentError(where() + ": " + what);
}

// Counts the parent and all its ancestors: 0 for a root, 1 for a child of a root.
int ObjectBuilder::depth_below(const Object* parent) const {
    int depth = 0;
    for (const Object* o = parent; o; o = o->parent()) ++depth;
    return depth;
}

// With into set, the node fills that existing object instead of creating one; templates use this
// because their roots exist before they are built. A node with "template" becomes a copy, any
// other a plain object.
Object* ObjectBuilder::build(const Json& node, Object* parent, Object* into) {
    const Object* saved = object_;
    // Until the node has an object of its own, errors are reported against the parent.
    object_ = parent;
    if (!node.is_object()) fail("expected an object node {\"name\": ...}");
    if (depth_below(parent) >= kMaxObjectDepth)
        fail("objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
    Object* built =
        node.contains("template") ? build_instance(node, parent, into) : build_plain(node, parent, into);
    object_ = saved;
    // A root created here or the first object filled through into is recorded, since find_path
    // starts from roots_.
    if (!parent && !into) roots_.push_back(built);
    if (into && roots_.empty()) roots_.push_back(built);
    return built;
}

// Builds a node whose JSON came from another file. Component, field and key are blanked because
// they describe a place in the outer file. References inside the part are still collected by this
// builder, so their paths start at the same roots as the rest of the tree.
Object* ObjectBuilder::build_in_file(const Json& node, Object* parent, const std::string& file) {
    ScopedText f(file_, file);
    ScopedText c(component_, ""), fi(field_, ""), k(key_, "");
    Object* part = build(node, parent);
    parts_in_files_.emplace_back(part, file);
    return part;
}

// Makes a key acceptable in both plain and template nodes and has the handler called for each node
// that carries it.
void ObjectBuilder::handle_key(std::string key, KeyHandler handler) {
    key_handlers_.emplace_back(std::move(key), std::move(handler));
}

void ObjectBuilder::run_key_handlers(const Json& node, Object* object) {
    // Handlers run in the order of registration, not the order of keys in the JSON, and after the
    // node's components and children are in place.
    for (const auto& [key, handler] : key_handlers_) {
        if (!node.contains(key)) continue;
        // Set again for each handler, as the one before may have built or visited other objects.
        object_ = object;
        ScopedText k(key_, key);
        handler(node[key], object);
    }
    object_ = object;
}

Object* ObjectBuilder::build_plain(const Json& node, Object* parent, Object* into) {
    std::string name;
    if (node.contains("name")) {
        if (!node["name"].is_string()) {
            ScopedText k(key_, "name");
            fail("expected a string");
        }
        name = node["name"].get<std::string>();
    } else if (!into) {
        // Only a prepared root can do without a name, because it was created with one.
        fail("an object node needs a \"name\"");
    }
    Object* object = into ? into : scene_.create_template_object(name, parent);
    if (into && !name.empty()) object->set_name(name);
    object_ = object;
    check_node_keys(node,
                    {"name", "tag", "active", "position", "rotation", "scale", "components", "children"});
    apply_common(node, object);

    if (node.contains("components")) {
        const Json& list = node["components"];
        if (!list.is_array()) {
            ScopedText k(key_, "components");
            fail("expected a list");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            ScopedText k(key_, "components");
            if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string())
                fail("entry " + std::to_string(i) + ": expected {\"class\": \"Name\", \"fields\": {...}}");
            std::string class_name = entry["class"].get<std::string>();
            // From here the component name tells the place better than the key "components". The
            // scope above still restores the key at the end of the entry.
            key_.clear();
            ScopedText c(component_, class_name);
            for (const auto& [key, value] : entry.items()) {
                if (key != "class" && key != "enabled" && key != "fields")
                    fail("unknown key \"" + key + "\"");
            }
            const ClassInfo* info = registry().find(class_name);
            if (!info) fail("unknown class");
            // The component joins the object before its fields load. Fields missing from the entry
            // keep the values that create() gave them.
            Behaviour* component = object->add_component(info->create());
            if (entry.contains("enabled")) {
                if (!entry["enabled"].is_boolean()) {
                    ScopedText e(key_, "enabled");
                    fail("expected true or false");
                }
                component->set_enabled(entry["enabled"].get<bool>());
            }
            if (entry.contains("fields")) load_fields(component, entry["fields"]);
        }
    }
    build_children(node, object);
    run_key_handlers(node, object);
    return object;
}

Object* ObjectBuilder::build_instance(const Json& node, Object* parent, Object* into) {
    if (!node["template"].is_string()) {
        ScopedText k(key_, "template");
        fail("expected a template name");
    }
    std::string template_name = node["template"].get<std::string>();
    std::string problem;
    // Asks for a finished tree, which may make the loader build that template first with a builder
    // of its own.
    Object* source = templates_(template_name, true, problem);
    if (!source) {
        ScopedText k(key_, "template");
        fail(problem);
    }
    // Checked before copying, so the copy never exceeds the limit: a parent at depth 198 can take
    // a template of height 2 but not one of height 3, as 198 + 3 = 201.
    if (depth_below(parent) + height_of(source) > kMaxObjectDepth) {
        ScopedText k(key_, "template");
        fail("the copy of \"" + template_name + "\" would nest objects more than " +
             std::to_string(kMaxObjectDepth) + " deep");
    }
    RefMap map;
    Object* object = scene_.copy_tree(source, parent, map, true, into);
    // The copy fills the map, and this pass then uses it on the copied tree, so that references
    // between its objects lead to the copies and not back into the template.
    Scene::remap_references(object, map);
    object_ = object;
    // "components" is not accepted on a template node; changes to copied components go through
    // "overrides".
    check_node_keys(node, {"template", "name", "tag", "active", "position", "rotation", "scale", "overrides",
                           "children"});
    if (node.contains("name")) {
        if (!node["name"].is_string()) {
            ScopedText k(key_, "name");
            fail("expected a string");
        }
        object->set_name(node["name"].get<std::string>());
    }
    apply_common(node, object);
    // Comes before the children, so an override path reaches what the template brought along and
    // not a child added by this same node.
    if (node.contains("overrides")) apply_overrides(node["overrides"], object);
    build_children(node, object);
    run_key_handlers(node, object);
    return object;
}

// Unknown keys are errors, so a misspelt one is reported instead of being ignored.
void ObjectBuilder::check_node_keys(const Json& node, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : node.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        for (const auto& handled : key_handlers_) known = known || key == handled.first;
        if (!known) fail("unknown key \"" + key + "\"");
    }
}

// Touches only what the node mentions, so a template copy keeps its own tag, state and transform
// for keys left out.
void ObjectBuilder::apply_common(const Json& node, Object* object) {
    if (node.contains("tag")) {
        ScopedText k(key_, "tag");
        if (!node["tag"].is_string()) fail("expected a string");
        object->set_tag(node["tag"].get<std::string>());
    }
    if (node.contains("active")) {
        ScopedText k(key_, "active");
        if (!node["active"].is_boolean()) fail("expected true or false");
        object->set_active(node["active"].get<bool>());
    }
    if (node.contains("position")) {
        ScopedText k(key_, "position");
        Vec3 p = object->local_position();
        // z starts at 0 rather than at the present depth: "position": [3, 4] on a copy whose
        // template had z 5 gives (3, 4, 0).
        float f[3] = {p.x, p.y, 0};
        load_floats(f, 2, 3, node["position"], *this, "[x, y] or [x, y, z]");
        object->set_local_position({f[0], f[1], f[2]});
    }
    if (node.contains("rotation")) {
        ScopedText k(key_, "rotation");
        float degrees = 0;
        if (!content_number(node["rotation"], degrees, kMaxContentCoordinate))
            fail("expected a number of degrees from -1e5 to 1e5");
        object->set_local_rotation(degrees);
    }
    if (node.contains("scale")) {
        ScopedText k(key_, "scale");
        // The third factor is 1 when the node gives only two, which leaves z unscaled.
        float f[3] = {1, 1, 1};
        load_floats(f, 2, 3, node["scale"], *this, "[sx, sy] or [sx, sy, sz]");
        object->set_local_scale({f[0], f[1], f[2]});
    }
}

void ObjectBuilder::apply_overrides(const Json& overrides, Object* instance) {
    if (!overrides.is_object()) {
        ScopedText k(key_, "overrides");
        fail("expected {\"<child path or '.'>\": {\"<Class>\": {\"<field>\": value}}}");
    }
    for (const auto& [path, classes] : overrides.items()) {
        // Paths are relative to the instance, and "." means the instance itself.
        Object* target = path == "." ? instance : instance->find_child(path);
        if (!target) {
            ScopedText k(key_, "overrides");
            fail("override of a missing child \"" + path + "\"");
        }
        // Makes errors name the child being changed; the instance is put back after the loop.
        object_ = target;
        if (!classes.is_object()) {
            ScopedText k(key_, "overrides");
            fail("expected {\"<Class>\": {\"<field>\": value}}");
        }
        for (const auto& [class_name, fields] : classes.items()) {
            ScopedText c(component_, class_name);
            Behaviour* component = component_named(target, class_name);
            if (!component) fail("override of a missing component");
            load_fields(component, fields);
        }
    }
    object_ = instance;
}

// Shared by component entries and overrides, so a field may be loaded more than once on the same
// component.
void ObjectBuilder::load_fields(Behaviour* component, const Json& fields) {
    if (!fields.is_object()) {
        ScopedText k(key_, "fields");
        fail("expected {\"<field>\": value}");
    }
    const ClassInfo& info = component->class_info();
    for (const auto& [name, value] : fields.items()) {
        ScopedText f(field_, name);
        const FieldInfo* field = info.find_field(name);
        if (!field || !field->load) fail("unknown field of " + info.name);
        // Numbers each load of a field. A path handed to resolve_object during this load keeps the
        // number, and resolve_references uses it to recognise a load that has been superseded.
        loading_ = {component, name, ++field_loads_[{component, name}]};
        field->load(component, value, *this);
        // Outside a field load the component is null, so references requested elsewhere are not
        // subject to the count.
        loading_ = {};
    }
}

void ObjectBuilder::build_children(const Json& node, Object* object) {
    if (!node.contains("children")) return;
    const Json& children = node["children"];
    if (!children.is_array()) {
        ScopedText k(key_, "children");
        fail("expected a list of object nodes");
    }
    for (const Json& child : children) build(child, object);
    object_ = object;
}

// Saves the path for later, because the target may come further down in the JSON. The location
// text is taken now, as the context will have changed by the time a missing target is noticed.
void ObjectBuilder::resolve_object(const std::string& path, std::function<void(ObjectRef)> assign) {
    deferred_.push_back({path, std::move(assign), where(), loading_});
}

// Walks a path such as "a/b" one name at a time. The children of an object are indexed on the
// first visit, so many references through the same parent do not rescan its list. The index is
// right only while names and children stay as they are.
Object* ObjectBuilder::indexed_child(Object* from, std::string_view path) {
    Object* at = from;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        auto [index, fresh] = children_by_name_.try_emplace(at);
        if (fresh) {
            // The first child of a name wins, as in Object::find_child.
            for (Object* c : at->children()) index->second.try_emplace(c->name(), c);
        }
        auto it = index->second.find(part);
        if (it == index->second.end()) return nullptr;
        at = it->second;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path never leaves the starting object and counts as not found.
    return at == from ? nullptr : at;
}

Object* ObjectBuilder::find_path(const std::string& path) {
    if (path.empty()) return nullptr;
    // In a template, paths start below its root, so the root's own name is not part of them.
    if (paths_ == Paths::from_template_root) {
        if (roots_.empty()) return nullptr;
        return path == "." ? roots_.front() : indexed_child(roots_.front(), path);
    }
    if (roots_by_name_.empty()) {
        for (Object* root : roots_) roots_by_name_[root->name()].push_back(root);
    }
    const std::size_t slash = path.find('/');
    auto it = roots_by_name_.find(std::string_view(path).substr(0, slash));
    if (it == roots_by_name_.end()) return nullptr;
    // Scene roots may share a name. With two roots called "Room", "Room/Door" finds the first one
    // that has a Door, while plain "Room" gives the first root.
    for (Object* root : it->second) {
        if (slash == std::string::npos) return root;
        if (Object* o = indexed_child(root, std::string_view(path).substr(slash + 1))) return o;
    }
    return nullptr;
}

// Writes a path in the form find_path reads: in a template "Root/a/b" becomes "a/b" and the root
// itself ".", while scene paths stay whole.
std::string ObjectBuilder::path_of(const Object* object) const {
    std::string path = object->path();
    if (paths_ == Paths::from_scene_roots) return path;
    std::size_t slash = path.find('/');
    return slash == std::string::npos ? "." : path.substr(slash + 1);
}

// Call it after the last build. It assigns the targets in the order the references were met and
// then empties the lookup tables, which would be out of date if more were built.
void ObjectBuilder::resolve_references() {
    for (Deferred& d : deferred_) {
        if (d.load.component) {
            auto it = field_loads_.find({d.load.component, d.load.field});
            // If a field was first loaded with a path and then loaded again, the first request
            // holds 1 while the count is 2. Skipping it keeps the old reference from overwriting
            // the newer value.
            if (it != field_loads_.end() && it->second != d.load.count) continue;  // loaded again since
        }
        Object* target = find_path(d.path);
        if (!target) throw ContentError(d.where + ": no object at path \"" + d.path + "\"");
        d.assign(target->ref());
    }
    deferred_.clear();
    field_loads_.clear();
    children_by_name_.clear();
    roots_by_name_.clear();
}

ObjectRef ObjectBuilder::template_root(const std::string& name) {
    std::string problem;
    // Asks for the root only, not a finished tree. Two templates can therefore refer to each
    // other, or one to itself, without that counting as a cycle.
    Object* root = templates_(name, false, problem);
    if (!root) fail(problem);
    return root->ref();
}

// The asset must be loaded before any object is built. The pointer leads into the shared assets
// and is not owned by the caller.
const Sprite* ObjectBuilder::sprite(const std::string& name) {
    const Sprite* s = assets().sprite(name);
    if (!s) fail("no sprite \"" + name + "\"");
    return s;
}

const SoundClip* ObjectBuilder::sound(const std::string& name) {
    const SoundClip* s = assets().sound(name);
    if (!s) fail("no sound \"" + name + "\"");
    return s;
}

}  // namespace engine
