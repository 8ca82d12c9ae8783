/*
 * Keeps an object's place in the tree, its placement and its components, and leaves activation,
 * hooks and destruction to the Scene. Setters write local values and mark the subtree dirty; the
 * world values are worked out when next read. World setters convert through the parent and end in
 * the local setters, so dirtying happens in one place.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <numbers>

#include "engine/core/float_text.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
constexpr float deg_to_rad = std::numbers::pi_v<float> / 180.0f;
}

// The child's placement acts first, then this one: the result applied to p equals
// apply(child.apply(p)), up to rounding. Swapping the two gives a different placement.
Placement Placement::then(const Placement& child) const {
    Placement out;
    out.a = a * child.a + b * child.c;
    out.b = a * child.b + b * child.d;
    out.c = c * child.a + d * child.c;
    out.d = c * child.b + d * child.d;
    out.t = apply(child.t);
    return out;
}

// Inverts the 2x2 part and then carries the negated offset through it. With scale 2 and offset x =
// 3 the inverse has scale 0.5 and offset -1.5, so x = 5 goes back to 1.
Placement Placement::inverse() const {
    Placement out;
    float det = a * d - b * c;
    if (det == 0) det = 1e-12f;
    out.a = d / det;
    out.b = -b / det;
    out.c = -c / det;
    out.d = a / det;
    out.t = {-(out.a * t.x + out.b * t.y), -(out.c * t.x + out.d * t.y), -t.z};
    return out;
}

Object::~Object() = default;

// Under an inactive parent this records just the flag; the hooks run once the parent becomes
// active. The flag is written before the scene is called because activate_subtree tests it.
void Object::set_active(bool active) {
    if (active_self_ == active || destroyed_) return;
    active_self_ = active;
    if (!in_scene_) return;
    if (active) {
        if (!parent_ || parent_->active_in_hierarchy_) scene_->activate_subtree(this);
    } else {
        scene_->deactivate_subtree(this);
    }
}

// Takes one name per round: "A/B" looks for A among the children, then for B among A's. Of several
// children with the same name the first is followed, without going back to try the others. An
// empty path gives nullptr.
Object* Object::find_child(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : at->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Object*>(at);
}

void Object::set_parent(Object* parent, bool keep_world) {
    if (parent == parent_ || parent == this || destroyed_) return;
    if (parent && parent->is_descendant_of(this)) return;  // would make a cycle
    // Read before the detach, while the old parents still count towards the world values.
    Vec3 world_pos = position();
    float world_rot = rotation();
    Vec3 world_scale = lossy_scale();
    scene_->detach(this);
    scene_->attach(this, parent);
    if (keep_world) {
        set_position(world_pos);
        set_rotation(world_rot);
        Vec3 ps = parent ? parent->lossy_scale() : Vec3{1, 1, 1};
        // Per axis: world scale 6 under a parent scale of 2 gives local 3. Where the parent's
        // scale is 0 no local value can restore the world one, so the world value is stored as it
        // is.
        auto div = [](float v, float by) { return by == 0 ? v : v / by; };
        set_local_scale({div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)});
    }
    // Hooks come last, so they see the new parent and the final placement. A move between two
    // active parents changes no activity and runs none.
    bool should_be_active = in_scene_ && active_self_ && (!parent_ || parent_->active_in_hierarchy_);
    if (should_be_active && !active_in_hierarchy_) scene_->activate_subtree(this);
    if (!should_be_active && active_in_hierarchy_) scene_->deactivate_subtree(this);
}

// An object that is not in the list, such as a template without a parent, also reads as 0.
int Object::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Object::set_sibling_index(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index counts places in the list without this object. In [A,
    // B, C], moving A to 2 leaves [B, C] and then gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    // Makes number_hierarchy count anew; attach and detach do the same for their changes.
    ++scene_->hierarchy_version_;
}

bool Object::is_descendant_of(const Object* ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_) {
        if (p == ancestor) return true;
    }
    return false;
}

std::string Object::path() const {
    std::string out = name_;
    for (const Object* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

namespace {
// Bit for bit: a write of the same value (an animation holding a key) moves nothing, while 0 and -0
// still count as different, as they may once divided.
bool same_bits(float a, float b) {
    return float_bits(a) == float_bits(b);
}
bool same_bits(Vec3 a, Vec3 b) {
    return same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.z, b.z);
}
}  // namespace

void Object::set_local_position(Vec3 p) {
    if (same_bits(p, local_position_)) return;
    local_position_ = p;
    placement_changed();
}

void Object::set_local_rotation(float degrees) {
    if (same_bits(degrees, local_rotation_)) return;
    local_rotation_ = degrees;
    placement_changed();
}

void Object::set_local_scale(Vec3 s) {
    if (same_bits(s, local_scale_)) return;
    local_scale_ = s;
    placement_changed();
}

// The local flag goes first because mark_world_dirty tells the watcher, and a watcher that reads
// the placement right then must get the new one.
void Object::placement_changed() {
    local_dirty_ = true;
    mark_world_dirty();
}

void Object::mark_world_dirty() {
    // Already dirty: so is everything below, and the watcher heard of it when it became so.
    if (world_dirty_) return;
    world_dirty_ = true;
    tell_watch();
    for (Object* c : children_) c->mark_world_dirty();
}

// Scale acts before rotation. At 90 degrees with scale (2, 1), a is about 0 and c is 2, so the
// object's x axis points up with length 2.
const Placement& Object::local_placement() const {
    if (local_dirty_) {
        float r = local_rotation_ * deg_to_rad;
        float cs = std::cos(r), sn = std::sin(r);
        Placement& p = local_cache_;
        p.a = cs * local_scale_.x;
        p.b = -sn * local_scale_.y;
        p.c = sn * local_scale_.x;
        p.d = cs * local_scale_.y;
        p.t = local_position_;
        local_dirty_ = false;
    }
    return local_cache_;
}

void Object::refresh_world() const {
    // The parent is brought up to date first, so that no clean object ever has a dirty ancestor.
    if (parent_) parent_->world_placement();
    Placement p = local_placement();
    float r = local_rotation_;
    Vec3 s = local_scale_;
    // Walks up to the root over the local values instead of using the parent's cached world
    // values, since another order of multiplying could round differently. Rotations add up
    // unwrapped: 200 under 200 gives 400.
    for (const Object* at = parent_; at; at = at->parent_) {
        p = at->local_placement().then(p);
        r += at->local_rotation_;
        s = {s.x * at->local_scale_.x, s.y * at->local_scale_.y, s.z * at->local_scale_.z};
    }
    world_cache_ = p;
    world_rotation_ = r;
    world_scale_ = s;
    world_dirty_ = false;
}

const Placement& Object::world_placement() const {
    if (world_dirty_) refresh_world();
    return world_cache_;
}

// Needs the parent's placement alone, so this object's own world cache may stay dirty.
Vec3 Object::position() const {
    if (!parent_) return local_position_;
    return parent_->world_placement().apply(local_position_);
}

// The parent's inverse turns the world point into a local one; without a parent the two are the
// same.
void Object::set_position(Vec3 world) {
    set_local_position(parent_ ? parent_->world_placement().inverse().apply(world) : world);
}

float Object::rotation() const {
    if (world_dirty_) refresh_world();
    return world_rotation_;
}

void Object::set_rotation(float world_degrees) {
    set_local_rotation(world_degrees - (parent_ ? parent_->rotation() : 0.0f));
}

// The product of the local scales along the chain, axis by axis. It leaves out the skew that a
// turned child under an unevenly scaled parent gets, which world_placement() does include.
Vec3 Object::lossy_scale() const {
    if (world_dirty_) refresh_world();
    return world_scale_;
}

// Turns delta by the summed rotation and adds it in world units, without scaling it. At 90
// degrees, delta (1, 0) moves the object by about (0, 1).
void Object::translate_local(Vec3 delta) {
    float r = rotation() * deg_to_rad;
    float cs = std::cos(r), sn = std::sin(r);
    translate({cs * delta.x - sn * delta.y, sn * delta.x + cs * delta.y, delta.z});
}

Behaviour* Object::add_component(std::unique_ptr<Behaviour> component) {
    Behaviour* b = component.get();
    b->owner_ = this;
    if (!b->class_info_) {
        // Looked up by the dynamic type, so a component handed over as a plain Behaviour still
        // gets the entry of its own class. The scene relies on class_info_ for frame hooks,
        // cloning and remapping.
        const ClassInfo* info = registry().find(std::type_index(typeid(*b)));
        if (!info) fail_dead_reference("add_component of a class that was never registered");
        b->class_info_ = info;
    }
    // On a destroyed object it is gone with it: never found, never called.
    if (destroyed_) b->set_destroyed();
    // Stored before the scene is told, because the hooks run from component_added may already look
    // the component up on this object.
    components_.push_back(std::move(component));
    scene_->component_added(b);
    return b;
}

void Object::remove_component(Behaviour* component) {
    scene_->destroy_component(component);
}

ObjectRef Behaviour::object_ref() const {
    return owner_ ? owner_->ref() : ObjectRef();
}

bool Behaviour::active_and_enabled() const {
    return live_;
}

void Behaviour::set_enabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // Otherwise the flag alone is kept, and run_enable_hooks reads it when the object becomes
    // active or when its loop reaches this component.
    if (!owner_ || !owner_->active_in_hierarchy_ || !created_) return;
    if (enabled && !live_) owner_->scene_->make_live(this);
    if (!enabled && live_) owner_->scene_->make_dead(this);
}

}  // namespace engine
