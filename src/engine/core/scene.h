#pragma once
// The scene: owns every object (scene objects and templates), runs the lifecycle hooks, and finds
// objects by tag and name. One scene is current at a time; game code reaches it through the free
// functions below.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new scene object at the root (or under `parent`), active; its hooks run only once components
    // are added and it is activated, so builders add components first through create_object(..., false).
    Object* create_object(std::string name, Object* parent = nullptr, bool active = true);
    // A template object: never found, never active, copied by instantiate.
    Object* create_template_object(std::string name, Object* parent = nullptr);

    // Copies `original` (a template or a scene object) with its subtree. The copy's name gets "(Clone)",
    // references inside the copied tree point into the copy, and the created and enabled hooks of the
    // copy's active objects run inside this call.
    Object* instantiate(const Object* original, Object* parent = nullptr);
    Object* instantiate(const Object* original, Vec3 position, float rotation, Object* parent = nullptr);
    // Copies several trees at the scene root with one shared map, so references between them reach the
    // copies, keeping their names; hooks run once every copy exists (the content loader places the scene so).
    std::vector<Object*> instantiate_together(const std::vector<Object*>& originals);

    // The copying step alone: a tree copied with its components and no hooks. Template copies are
    // template objects; scene copies stay detached (no hooks) until placed. With `into`, the original's
    // root is copied onto that existing object. `map` collects original → copy.
    Object* copy_tree(const Object* original, Object* parent, RefMap& map, bool as_template,
                      Object* into = nullptr);
    // Points the declared references of every component in the tree through `map`.
    static void remap_references(Object* root, const RefMap& map);

    // From this call on, the object and its subtree are found by nothing and every handle reads as
    // none; hooks on_disabled/on_destroyed run and memory is freed in flush_destroyed().
    void destroy(Object* object);
    void destroy(ObjectRef object) { destroy(object.get()); }
    void destroy_component(Behaviour* component);

    // Finding: active scene objects only, in hierarchy order (roots in order, depth first).
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    Object* find(std::string_view name) const;
    // By path from a root: "Day_1/Room/Character". Finds inactive objects too.
    Object* find_path(std::string_view path) const;
    const std::vector<Object*>& roots() const { return roots_; }
    // Every component of type T on active scene objects, in hierarchy order.
    template <class T>
    std::vector<T*> find_all_components() const;
    void for_each_object(const std::function<void(Object&)>& visit, bool include_inactive = true) const;

    // Frame phases; run_frame (frame.h) calls them in the engine's frame order.
    void run_pending_starts();
    void run_frame_hooks();
    void flush_destroyed();
    // Destroys every root not kept across a load, then calls `rebuild` (the content loader) at the next
    // flush.
    void request_load(std::function<void(Scene&)> rebuild);
    bool load_requested() const { return static_cast<bool>(pending_load_); }
    // What builds the scene from content; request_reload() loads it anew at the end of the frame.
    void set_builder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
    void request_reload() {
        if (builder_) request_load(builder_);
    }
    void perform_requested_load();
    // Drops everything, templates included (tests and shutdown).
    void clear();

    // Changes whenever an object joins, leaves or moves in the hierarchy.
    std::uint64_t hierarchy_version() const { return hierarchy_version_; }
    // Numbers every object in hierarchy order (Object::hierarchy_index), once per version.
    void number_hierarchy() const;

    Object* resolve(ObjectRef ref) const;
    std::size_t live_object_count() const;

private:
    friend class Object;
    friend class Behaviour;
    friend class ObjectRef;
    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };
    Object* new_object(std::string name, Object* parent, bool is_template);
    Object* detached_copy(const Object* original, bool clone_suffix);
    void place_copy(Object* copy, Object* parent);
    void attach(Object* object, Object* parent, int index = -1);
    void detach(Object* object);
    void activate_subtree(Object* object);
    void mark_active(Object* object, std::vector<ObjectRef>& order);
    void run_enable_hooks(Object* object);
    void deactivate_subtree(Object* object);
    void make_live(Behaviour* b);
    void make_dead(Behaviour* b);
    void component_added(Behaviour* b);
    void mark_destroyed(Object* object);
    void retire_frame_slot(Behaviour* b);
    void add_to_frame_runs(Behaviour* b, std::uint32_t slot);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<Object*> roots_;
    std::vector<Behaviour*> frame_list_;  // behaviours with an every-frame hook, in creation order
    // frame_list_ cut where the class changes: each run goes to its class's frame hooks in one call.
    struct FrameRun {
        const ClassInfo* kind;
        std::uint32_t begin, end;
    };
    std::vector<FrameRun> frame_runs_;
    std::vector<Behaviour*> start_queue_;
    std::vector<Object*> destroyed_objects_;
    std::vector<std::pair<Object*, Behaviour*>> destroyed_components_;
    std::function<void(Scene&)> pending_load_;
    std::function<void(Scene&)> builder_;
    bool frame_list_dirty_ = false;
    std::uint64_t hierarchy_version_ = 1;
    mutable std::uint64_t numbered_version_ = 0;
};

// The current scene (tests make their own and set it).
Scene& scene();
// The current scene, or none.
Scene* scene_or_null();
void set_scene(Scene* scene);

// Shorthands on the current scene, as the game code reads them.
inline Object* find_with_tag(std::string_view tag) {
    return scene().find_with_tag(tag);
}
inline std::vector<Object*> find_all_with_tag(std::string_view tag) {
    return scene().find_all_with_tag(tag);
}
inline Object* find_object(std::string_view name) {
    return scene().find(name);
}
inline Object* instantiate(const Object* original, Object* parent = nullptr) {
    return scene().instantiate(original, parent);
}
inline Object* instantiate(const Object* original, Vec3 position, float rotation, Object* parent = nullptr) {
    return scene().instantiate(original, position, rotation, parent);
}
inline Object* instantiate(ObjectRef original, Object* parent = nullptr) {
    return scene().instantiate(original.get(), parent);
}
inline Object* instantiate(ObjectRef original, Vec3 position, float rotation, Object* parent = nullptr) {
    return scene().instantiate(original.get(), position, rotation, parent);
}
inline void destroy(Object* object) {
    scene().destroy(object);
}
inline void destroy(ObjectRef object) {
    scene().destroy(object);
}

template <class T>
std::vector<T*> Scene::find_all_components() const {
    std::vector<T*> out;
    for_each_object(
        [&out](Object& o) {
            for (T* c : o.get_components<T>()) out.push_back(c);
        },
        false);
    return out;
}

}  // namespace engine
