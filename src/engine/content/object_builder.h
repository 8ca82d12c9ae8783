#pragma once
// Builds the object nodes of one content file (a template or the scene) as template objects, and
// resolves the file's object paths once the whole file is built.
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/field_codec.h"
#include "engine/reflect/field_context.h"
#include "engine/core/scene.h"

namespace engine {

// The finished template for an instance node (`contained`) or a template reference. Returns null and
// sets `problem` when there is no such template or it would contain itself.
using TemplateLookup = std::function<Object*(const std::string& name, bool contained, std::string& problem)>;

class ObjectBuilder : public FieldContext {
public:
    // Template files resolve paths from their root ("." is the root); the scene file from a root's name.
    enum class Paths { from_template_root, from_scene_roots };

    ObjectBuilder(Scene& scene, std::string file, Paths paths, TemplateLookup templates);

    // Builds `node` and its subtree under `parent`. With `into`, the node fills that existing object
    // instead (a template root made before any file was read, so references to it work early).
    Object* build(const Json& node, Object* parent, Object* into = nullptr);
    // Builds `node` under `parent` as a part of this file that lives in a file of its own (a day's room):
    // messages name `file`, paths stay this builder's.
    Object* build_in_file(const Json& node, Object* parent, const std::string& file);
    // A node key the builder leaves to its owner (a day's rooms, a Tiled map). The handler runs once the
    // node's own children are built; its fail() messages name the node and the key.
    using KeyHandler = std::function<void(const Json& value, Object* object)>;
    void handle_key(std::string key, KeyHandler handler);
    // Runs the deferred object references of everything built; a path that finds nothing is an error.
    void resolve_references();
    const std::vector<Object*>& roots() const { return roots_; }
    // The file being built (as messages name it) and the place in it, for messages of key handlers.
    const std::string& file() const { return file_; }
    std::string where_now() const { return where(); }
    // The path by which this file's references reach `object` (".", or from a root's name).
    std::string path_of(const Object* object) const;
    // The subtrees built by build_in_file, each with its own file, in the order built.
    const std::vector<std::pair<Object*, std::string>>& parts_in_files() const { return parts_in_files_; }

    void resolve_object(const std::string& path, std::function<void(ObjectRef)> assign) override;
    ObjectRef template_root(const std::string& name) override;
    const Sprite* sprite(const std::string& name) override;
    const SoundClip* sound(const std::string& name) override;
    [[noreturn]] void fail(const std::string& what) override;

private:
    // A field loaded twice (an override of "C" and of "C/") drops the references of its first value,
    // whose storage the second load freed.
    struct FieldLoad {
        const Behaviour* component = nullptr;
        std::string field;
        unsigned count = 0;
    };
    struct Deferred {
        std::string path;
        std::function<void(ObjectRef)> assign;
        std::string where;
        FieldLoad load;
    };
    std::string where() const;
    Object* build_plain(const Json& node, Object* parent, Object* into);
    Object* build_instance(const Json& node, Object* parent, Object* into);
    void check_node_keys(const Json& node, std::initializer_list<const char*> allowed);
    void apply_common(const Json& node, Object* object);
    void apply_overrides(const Json& overrides, Object* instance);
    void load_fields(Behaviour* component, const Json& fields);
    void build_children(const Json& node, Object* object);
    void run_key_handlers(const Json& node, Object* object);
    Object* find_path(const std::string& path);
    // Object::find_child through an index of children by name, built once the file is complete, so
    // resolving every reference of a large file stays linear.
    Object* indexed_child(Object* from, std::string_view path);
    int depth_below(const Object* parent) const;

    Scene& scene_;
    std::string file_;
    Paths paths_;
    TemplateLookup templates_;
    std::vector<Object*> roots_;
    std::vector<std::pair<Object*, std::string>> parts_in_files_;
    std::vector<Deferred> deferred_;
    std::map<std::pair<const Behaviour*, std::string>, unsigned> field_loads_;
    FieldLoad loading_;
    std::unordered_map<const Object*, std::unordered_map<std::string_view, Object*>> children_by_name_;
    std::unordered_map<std::string_view, std::vector<Object*>> roots_by_name_;
    std::vector<std::pair<std::string, KeyHandler>> key_handlers_;
    // Where the loader is, for messages.
    const Object* object_ = nullptr;
    std::string component_;
    std::string field_;
    std::string key_;
};

}  // namespace engine
