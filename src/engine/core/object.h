#pragma once
// Scene object: name, tag, own active flag, parent and ordered children, placement and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {

class Scene;

// 2D affine placement with a separate depth: x' = a*x + b*y + tx, y' = c*x + d*y + ty, z' = z + tz.
struct Placement {
    float a = 1, b = 0, c = 0, d = 1;
    Vec3 t;
    Vec3 apply(Vec3 p) const { return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y, p.z + t.z}; }
    Vec2 apply_direction(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    Placement then(const Placement& child) const;  // this * child
    Placement inverse() const;
};

// Told when something about an object changed that its areas depend on: its world placement (itself
// or an ancestor moved, turned, scaled or changed parent), its components (one added or removed) or
// its destruction. The area world is the one watcher, so still objects cost it nothing.
class ObjectWatch {
public:
    virtual void object_changed(Object& object) = 0;

protected:
    ~ObjectWatch() = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    ObjectRef ref() const { return ObjectRef(this); }
    Scene& scene() const { return *scene_; }

    // Activity. Activating runs on_created/on_enabled of this object and its active descendants inside
    // this call; deactivating runs on_disabled the same way.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool destroyed() const { return destroyed_; }
    bool is_template() const { return is_template_; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Object* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // A direct child by name, or a descendant by a path of names separated by '/'. Finds inactive ones too.
    Object* find_child(std::string_view name_or_path) const;
    // Moves this object under `parent` (nullptr: to the scene root). keep_world keeps the world placement.
    void set_parent(Object* parent, bool keep_world = true);
    int sibling_index() const;
    void set_sibling_index(int index);
    bool is_descendant_of(const Object* ancestor) const;
    std::string path() const;  // "Root/Child/Grandchild"

    // Placement. Rotation is in degrees about the screen axis, counter-clockwise.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p);
    float local_rotation() const { return local_rotation_; }
    void set_local_rotation(float degrees);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);
    Vec3 position() const;
    void set_position(Vec3 world);
    float rotation() const;
    void set_rotation(float world_degrees);
    Vec3 lossy_scale() const;
    // Moves by delta along the object's own axes (rotation and scale of itself and its parents).
    void translate_local(Vec3 delta);
    // Moves by delta in world units.
    void translate(Vec3 delta) { set_position(position() + delta); }
    // Cached: recomputed only after this object or one of its ancestors changed its placement.
    const Placement& local_placement() const;
    const Placement& world_placement() const;

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    // This object first, then descendants depth-first; inactive ones only when include_inactive.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    T* add_component();
    Behaviour* add_component(std::unique_ptr<Behaviour> component);
    // Removes the component: it gets on_disabled/on_destroyed at the end of the frame and is no longer found.
    void remove_component(Behaviour* component);

    // Kept when the scene is loaded anew.
    void keep_across_load() { keep_across_load_ = true; }
    bool kept_across_load() const { return keep_across_load_; }

    // Place in hierarchy order (roots in order, depth first), inactive objects included; valid while
    // the scene's hierarchy_version() is the one it was numbered at.
    std::uint32_t hierarchy_index() const { return hierarchy_index_; }

    // One watcher at most (nullptr: none).
    void set_watch(ObjectWatch* watch) { watch_ = watch; }
    ObjectWatch* watch() const { return watch_; }

private:
    friend class Scene;
    friend class Behaviour;
    friend class ObjectRef;
    explicit Object(Scene& scene) : scene_(&scene) {}
    void propagate_active(bool parent_active);
    // The local placement changed: this object and its subtree are placed anew when next asked.
    void placement_changed();
    void mark_world_dirty();
    void tell_watch() {
        if (watch_) watch_->object_changed(*this);
    }
    void refresh_world() const;

    Scene* scene_;
    std::uint32_t slot_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroyed_ = false;
    bool is_template_ = false;
    bool in_scene_ = false;  // reachable from the scene roots (templates never are)
    bool keep_across_load_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 local_position_;
    float local_rotation_ = 0;
    Vec3 local_scale_{1, 1, 1};
    // World placement, rotation and lossy scale, worked out the same way as from scratch so that a
    // cached figure is the very float it always was. A dirty object has only dirty descendants.
    mutable Placement local_cache_;
    mutable Placement world_cache_;
    mutable float world_rotation_ = 0;
    mutable Vec3 world_scale_{1, 1, 1};
    mutable bool local_dirty_ = true;
    mutable bool world_dirty_ = true;
    ObjectWatch* watch_ = nullptr;
    mutable std::uint32_t hierarchy_index_ = 0;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

template <class T>
T* Object::get_component() const {
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_ && in_scene_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (Object* child : children_) {
        if (T* t = child->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
T* Object::add_component() {
    return static_cast<T*>(add_component(std::make_unique<T>()));
}

template <class T>
Ref<T>::Ref(T* component) : object_(component ? component->object_ref() : ObjectRef()) {}

template <class T>
T* Ref<T>::get() const {
    Object* o = object_.get();
    return o ? o->get_component<T>() : nullptr;
}

template <class T>
T* Ref<T>::operator->() const {
    T* t = get();
    if (!t) fail_dead_reference("component reference");
    return t;
}

}  // namespace engine
