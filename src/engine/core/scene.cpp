/*
 * Owns the objects in numbered slots and carries them from creation through activation and frames
 * to destruction. Destroying an object advances its slot's generation at once, so handles go dead
 * while the memory stays until flush_destroyed. New and copied objects are placed by attach and
 * then activated, which leads to make_live, where a behaviour enters the frame list and the start
 * queue. Both lists hold raw pointers, so a behaviour must leave them before it is freed. Hooks
 * may change the scene during a walk, hence the handles and copied lists.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/reflect/registry.h"

namespace engine {

namespace {
// Handles carry no scene of their own and are looked up in this one. A newly built Scene takes the
// place.
Scene* current_scene = nullptr;

// Parents come before their children. The flat list lets a caller run hooks or free objects
// without depending on child lists that change meanwhile.
void collect_subtree(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (Object* c : o->children()) collect_subtree(c, out);
}
}  // namespace

void fail_dead_reference(const char* what) {
    std::fprintf(stderr, "fatal: %s\n", what);
    std::abort();
}

Scene& scene() {
    if (!current_scene) fail_dead_reference("no current scene");
    return *current_scene;
}

Scene* scene_or_null() {
    return current_scene;
}

void set_scene(Scene* s) {
    current_scene = s;
}

// For an object already marked destroyed the handle stays empty, even while its memory still
// exists.
ObjectRef::ObjectRef(const Object* object) {
    if (!object || object->destroyed()) return;
    index_ = object->slot_;
    generation_ = object->scene_->slots_[object->slot_].generation;
}

Object* ObjectRef::get() const {
    if (generation_ == 0 || !current_scene) return nullptr;
    return current_scene->resolve(*this);
}

Object* ObjectRef::operator->() const {
    Object* o = get();
    if (!o) fail_dead_reference("object reference used after the object was destroyed");
    return o;
}

Scene::Scene() {
    slots_.emplace_back();  // slot 0 is never used, so an empty handle never resolves
    current_scene = this;
}

Scene::~Scene() {
    // Runs while this scene is still the current one, so handles used in the last hooks can
    // resolve.
    clear();
    if (current_scene == this) current_scene = nullptr;
}

// A reused slot holds another object under a newer generation. With slot 3 at generation 5,
// destroying its object makes it 6, and a handle (3, 5) no longer matches.
Object* Scene::resolve(ObjectRef ref) const {
    if (ref.index_ == 0 || ref.index_ >= slots_.size()) return nullptr;
    const Slot& s = slots_[ref.index_];
    if (s.generation != ref.generation_ || !s.object) return nullptr;
    return s.object.get();
}

Object* Scene::new_object(std::string name, Object* parent, bool is_template) {
    std::uint32_t slot;
    if (!free_slots_.empty()) {
        // A reused slot keeps its advanced generation, which is what tells the new object from the
        // old one in earlier handles.
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // The constructor is private to Object's friends, so std::make_unique could not call it.
    slots_[slot].object.reset(new Object(*this));
    Object* o = slots_[slot].object.get();
    o->slot_ = slot;
    o->name_ = std::move(name);
    o->is_template_ = is_template;
    attach(o, parent);
    return o;
}

// The object starts out not active in the hierarchy, and its own flag is set before
// activate_subtree tests it. Under an inactive parent or inside a template it just waits.
Object* Scene::create_object(std::string name, Object* parent, bool active) {
    Object* o = new_object(std::move(name), parent, false);
    o->active_self_ = active;
    if (o->in_scene_ && active && (!parent || parent->active_in_hierarchy_)) activate_subtree(o);
    return o;
}

Object* Scene::create_template_object(std::string name, Object* parent) {
    return new_object(std::move(name), parent, true);
}

// An index that is negative or past the end appends. A template without a parent enters no list
// and is kept by its slot alone.
void Scene::attach(Object* o, Object* parent, int index) {
    ++hierarchy_version_;
    o->parent_ = parent;
    auto& list = parent ? parent->children_ : roots_;
    if (parent || !o->is_template_) {
        if (index < 0 || index > static_cast<int>(list.size())) {
            list.push_back(o);
        } else {
            list.insert(list.begin() + index, o);
        }
    }
    // The new parent changes the world placement although the local values are the same.
    o->mark_world_dirty();
    // The whole subtree takes over the parent's state, so something moved under a template stops
    // counting as part of the scene.
    bool in_scene = parent ? parent->in_scene_ : !o->is_template_;
    std::vector<Object*> all;
    collect_subtree(o, all);
    for (Object* x : all) x->in_scene_ = in_scene;
    // Whatever goes under a destroyed object goes with it: its slot is freed with the parent's at the
    // end of the frame, so its handles must read as none from now on, or they would find the slot's
    // next tenant.
    if (parent && parent->destroyed_ && !o->destroyed_) mark_destroyed(o);
}

// Unlinks and nothing more: the in-scene and active flags keep their old values, and the caller
// must attach the object again, mark it destroyed or set them itself.
void Scene::detach(Object* o) {
    ++hierarchy_version_;
    auto& list = o->parent_ ? o->parent_->children_ : roots_;
    auto it = std::find(list.begin(), list.end(), o);
    if (it != list.end()) list.erase(it);
    o->parent_ = nullptr;
}

void Scene::activate_subtree(Object* o) {
    if (o->active_in_hierarchy_ || !o->in_scene_ || o->destroyed_ || !o->active_self_) return;
    // The whole subtree is active before the first hook runs, so a creation hook finds the objects
    // below it by tag and name (a day's creation looks for its own starting room).
    std::vector<ObjectRef> order;
    mark_active(o, order);
    for (const ObjectRef& r : order) {
        Object* x = r.get();
        // An earlier hook may have destroyed or deactivated it.
        if (x && x->active_in_hierarchy_) run_enable_hooks(x);
    }
}

// An inactive child ends the descent, so its descendants stay inactive whatever their own flags
// say. The order is parent first, then children in list order, and the hooks follow it.
void Scene::mark_active(Object* o, std::vector<ObjectRef>& order) {
    o->active_in_hierarchy_ = true;
    order.push_back(o->ref());
    for (Object* c : o->children_) {
        if (c->active_self_ && !c->destroyed_ && !c->active_in_hierarchy_) mark_active(c, order);
    }
}

void Scene::run_enable_hooks(Object* o) {
    ObjectRef self = o->ref();
    // Goes by index and reads the size each round, since a hook may add components and move the
    // vector. Removal waits for flush_destroyed, so indices do not shift. A component added by a
    // hook has already been handled by component_added and is passed over by the checks below.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Behaviour* b = o->components_[i].get();
        if (b->destroyed_) continue;
        // Creation happens once per behaviour; a later activation runs just the enabling part.
        if (!b->created_) {
            b->created_ = true;
            b->on_created();
            if (!self || !o->active_in_hierarchy_) return;  // the hook destroyed or deactivated its object
        }
        if (b->enabled_ && !b->live_ && !b->destroyed_) make_live(b);
        if (!self || !o->active_in_hierarchy_) return;
    }
}

void Scene::deactivate_subtree(Object* o) {
    if (!o->active_in_hierarchy_) return;
    // Cleared before the hooks, so on_disabled already sees the object as inactive.
    o->active_in_hierarchy_ = false;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Behaviour* b = o->components_[i].get();
        if (b->live_) make_dead(b);
    }
    // Handles to a copy of the list, because an on_disabled may destroy children, move them
    // elsewhere or activate this object again; the test in the loop covers each of these.
    std::vector<ObjectRef> kids(o->children_.begin(), o->children_.end());
    for (const ObjectRef& k : kids) {
        Object* c = k.get();
        if (c && c->parent_ == o && !o->active_in_hierarchy_) deactivate_subtree(c);
    }
}

void Scene::make_live(Behaviour* b) {
    b->set_live(true);
    // A behaviour keeps its place in the frame list while disabled, so enabling it again must not
    // add a second entry.
    if (b->class_info_->has_frame_hook && b->frame_slot_ < 0) {
        const auto slot = static_cast<std::uint32_t>(frame_list_.size());
        b->frame_slot_ = static_cast<int>(slot);
        frame_list_.push_back(b);
        add_to_frame_runs(b, slot);
    }
    // on_start comes once in a lifetime. Disabling and enabling before it has run must not queue
    // it twice.
    if (!b->started_ && !b->start_queued_) {
        b->start_queued_ = true;
        start_queue_.push_back(b);
    }
    b->on_enabled();
}

// Leaves the frame list and the start queue as they are; run_pending_starts passes over a
// behaviour that is not live.
void Scene::make_dead(Behaviour* b) {
    b->set_live(false);
    b->on_disabled();
}

void Scene::component_added(Behaviour* b) {
    Object* o = b->owner_;
    o->tell_watch();
    // On an inactive object the creation hook waits for run_enable_hooks.
    if (!o->active_in_hierarchy_ || b->destroyed_) return;
    b->created_ = true;
    ObjectRef self = o->ref();
    b->on_created();
    // Checked again after on_created, which may have destroyed the object, switched it off or
    // enabled the component itself.
    if (self && o->active_in_hierarchy_ && b->enabled_ && !b->live_ && !b->destroyed_) make_live(b);
}

// Copies an object with its components and descendants, and notes each original with its copy in
// map. No hooks run here. References inside the copies still point at the originals until
// remap_references is called. With `into`, an existing object is filled instead of a new one; its
// children are still created new.
Object* Scene::copy_tree(const Object* original, Object* parent, RefMap& map, bool as_template,
                         Object* into) {
    Object* copy = into ? into : new_object(original->name_, parent, as_template);
    if (into) copy->name_ = original->name_;
    if (!as_template && !parent && !into) {
        detach(copy);  // no hooks until the whole copy is placed
        copy->in_scene_ = false;
    }
    copy->tag_ = original->tag_;
    copy->active_self_ = original->active_self_;
    copy->local_position_ = original->local_position_;
    copy->local_rotation_ = original->local_rotation_;
    copy->local_scale_ = original->local_scale_;
    // The local values were written directly, past the setters, so the cached placements have to
    // be marked dirty here.
    copy->placement_changed();
    map[original->ref()] = copy->ref();
    for (const auto& c : original->components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Behaviour> b = c->class_info_->clone(*c);
        b->owner_ = copy;
        b->class_info_ = c->class_info_;
        copy->components_.push_back(std::move(b));
    }
    for (Object* child : original->children_) copy_tree(child, copy, map, as_template);
    return copy;
}

// Needs the map of the finished copy: a field may refer to an object that is copied later than the
// one holding it. Fields without a remap function are left alone.
void Scene::remap_references(Object* root, const RefMap& map) {
    std::vector<Object*> all;
    collect_subtree(root, all);
    for (Object* o : all) {
        for (auto& b : o->components_) {
            for (const FieldInfo& f : b->class_info_->fields) {
                if (f.remap) f.remap(b.get(), map);
            }
        }
    }
}

Object* Scene::detached_copy(const Object* original, bool clone_suffix) {
    RefMap map;
    Object* copy = copy_tree(original, nullptr, map, false);
    if (clone_suffix) copy->name_ += "(Clone)";
    remap_references(copy, map);
    return copy;
}

void Scene::place_copy(Object* copy, Object* parent) {
    attach(copy, parent);
    if (copy->in_scene_ && copy->active_self_ && (!parent || parent->active_in_hierarchy_))
        activate_subtree(copy);
}

Object* Scene::instantiate(const Object* original, Object* parent) {
    if (!original || original->destroyed_) return nullptr;
    Object* copy = detached_copy(original, true);
    place_copy(copy, parent);
    return copy;
}

Object* Scene::instantiate(const Object* original, Vec3 position, float rotation, Object* parent) {
    if (!original || original->destroyed_) return nullptr;
    Object* copy = detached_copy(original, true);
    // Placed before its hooks run, so on_created sees the final placement.
    attach(copy, parent);
    // Position and rotation are world values, so the parent must already be set for the conversion
    // to local ones.
    copy->set_position(position);
    copy->set_rotation(rotation);
    if (copy->in_scene_ && copy->active_self_ && (!parent || parent->active_in_hierarchy_))
        activate_subtree(copy);
    return copy;
}

std::vector<Object*> Scene::instantiate_together(const std::vector<Object*>& originals) {
    // One map for all the originals, so a reference from one of them to another can be turned to
    // the copy.
    RefMap map;
    std::vector<Object*> copies;
    for (const Object* original : originals) {
        copies.push_back(copy_tree(original, nullptr, map, false));
    }
    // Every copy is remapped and attached before the first is activated below, so a hook in the
    // first copy can already find the last.
    for (Object* copy : copies) {
        remap_references(copy, map);
        attach(copy, nullptr);
    }
    // Handles, because the hooks of one copy may destroy another that is still waiting.
    std::vector<ObjectRef> refs(copies.begin(), copies.end());
    for (const ObjectRef& r : refs) {
        if (Object* copy = r.get()) activate_subtree(copy);
    }
    return copies;
}

void Scene::mark_destroyed(Object* o) {
    o->destroyed_ = true;
    // Its behaviours stay live until their on_disabled at the end of the frame; the object already
    // reads as gone.
    o->active_in_hierarchy_ = false;
    ++slots_[o->slot_].generation;
    // Generation 0 marks an empty handle, so a counter that wraps around goes on at 1.
    if (slots_[o->slot_].generation == 0) slots_[o->slot_].generation = 1;
    for (auto& b : o->components_) b->set_destroyed();
    o->tell_watch();
    for (Object* c : o->children_) mark_destroyed(c);
}

// The memory lives on until flush_destroyed, so an object can be destroyed from inside its own
// hook. Descendants are marked along with it, and the list gets just the top object. A second call
// does nothing.
void Scene::destroy(Object* o) {
    if (!o || o->destroyed_) return;
    detach(o);
    mark_destroyed(o);
    destroyed_objects_.push_back(o);
}

// The owner is noted with the component because flush_destroyed has to erase it from the owner's
// list.
void Scene::destroy_component(Behaviour* b) {
    if (!b || b->destroyed_) return;
    b->set_destroyed();
    destroyed_components_.push_back({b->owner_, b});
    b->owner_->tell_watch();
}

// Leaves a gap instead of erasing, since the other behaviours store their positions in this list.
// flush_destroyed closes the gaps.
void Scene::retire_frame_slot(Behaviour* b) {
    if (b->frame_slot_ >= 0) {
        frame_list_[b->frame_slot_] = nullptr;
        b->frame_slot_ = -1;
        frame_list_dirty_ = true;
    }
}

// Slots must come in ascending order. Classes A, A, B, A in slots 0 to 3 give the runs [0, 2), [2,
// 3) and [3, 4): neighbours are joined, but the order of the list is kept.
void Scene::add_to_frame_runs(Behaviour* b, std::uint32_t slot) {
    if (!frame_runs_.empty() && frame_runs_.back().kind == b->class_info_) {
        frame_runs_.back().end = slot + 1;
    } else {
        frame_runs_.push_back({b->class_info_, slot, slot + 1});
    }
}

// Each round runs the last hooks of the whole batch first and frees afterwards, so a hook can
// still reach the other objects of its batch. What the hooks destroy meanwhile goes into the
// emptied lists and is handled in the next round.
void Scene::flush_destroyed() {
    // Hooks may destroy more; keep going until nothing is left.
    while (!destroyed_objects_.empty() || !destroyed_components_.empty()) {
        std::vector<Object*> objects = std::move(destroyed_objects_);
        destroyed_objects_.clear();
        std::vector<std::pair<Object*, Behaviour*>> components = std::move(destroyed_components_);
        destroyed_components_.clear();

        // A component removed and then destroyed with its object in the same frame hears each hook once.
        auto last_hooks = [](Behaviour* b) {
            if (b->farewell_) return;
            b->farewell_ = true;
            if (b->live_) {
                b->set_live(false);
                b->on_disabled();
            }
            // A behaviour whose object was never active had no on_created, so it gets no
            // on_destroyed either.
            if (b->created_) b->on_destroyed();
        };
        for (Object* root : objects) {
            std::vector<Object*> all;
            collect_subtree(root, all);
            for (Object* o : all) {
                o->active_in_hierarchy_ = false;
                for (std::size_t i = 0; i < o->components_.size(); ++i) last_hooks(o->components_[i].get());
            }
        }
        for (auto& [owner, b] : components) last_hooks(b);
        auto purge = [this](Behaviour* b) {
            retire_frame_slot(b);
            auto it = std::find(start_queue_.begin(), start_queue_.end(), b);
            // Blanked here and squeezed out after the loop.
            if (it != start_queue_.end()) *it = nullptr;
        };
        // Single components go before whole objects, because their owner may be among the objects
        // freed below.
        for (auto& [owner, removed] : components) {
            purge(removed);
            auto& list = owner->components_;
            Behaviour* b = removed;  // a lambda may not capture a structured binding before C++20's fix
            auto it = std::find_if(list.begin(), list.end(), [b](const auto& p) { return p.get() == b; });
            if (it != list.end()) list.erase(it);
        }
        for (Object* root : objects) {
            std::vector<Object*> all;
            collect_subtree(root, all);
            for (Object* o : all) {
                for (auto& b : o->components_) purge(b.get());
            }
            // The list was collected beforehand, so freeing a parent does not cut off the way to
            // its children. A freed slot can be handed out again at once, as mark_destroyed has
            // already advanced its generation.
            for (Object* o : all) {
                std::uint32_t slot = o->slot_;
                slots_[slot].object.reset();
                free_slots_.push_back(slot);
            }
        }
    }
    start_queue_.erase(std::remove(start_queue_.begin(), start_queue_.end(), nullptr), start_queue_.end());
    if (frame_list_dirty_) {
        frame_list_.erase(std::remove(frame_list_.begin(), frame_list_.end(), nullptr), frame_list_.end());
        frame_runs_.clear();
        // Closing the gaps moved the entries, so stored positions and runs are built anew. Two
        // runs of one class that a removed behaviour had parted can join here.
        for (std::uint32_t i = 0; i < frame_list_.size(); ++i) {
            frame_list_[i]->frame_slot_ = static_cast<int>(i);
            add_to_frame_runs(frame_list_[i], i);
        }
        frame_list_dirty_ = false;
    }
}

void Scene::run_pending_starts() {
    // Starts may create objects whose starts also belong to this frame.
    for (int round = 0; round < 64 && !start_queue_.empty(); ++round) {
        std::vector<Behaviour*> queue = std::move(start_queue_);
        start_queue_.clear();
        for (Behaviour*& b : queue) {
            if (!b) continue;
            b->start_queued_ = false;
            // One disabled before its start drops out here; with start_queued_ cleared, make_live
            // can queue it again later.
            if (!b->live_ || b->destroyed_ || b->started_) continue;
            b->set_started();
            b->on_start();
        }
    }
}

void Scene::run_frame_hooks() {
    // Behaviours made live from here on wait for the next frame. Each run of one class goes to that
    // class in one call, which calls their hooks without a virtual call each. Between frames the list
    // has no gaps: destroyed behaviours leave it at the end of the frame.
    const auto count = static_cast<std::uint32_t>(frame_list_.size());
    for (std::size_t r = 0; r < frame_runs_.size(); ++r) {
        const FrameRun run = frame_runs_[r];  // hooks may add runs and move the table
        if (run.begin >= count) break;
        // Cut off at count, because an earlier hook may have lengthened the last run: with 5
        // entries at the outset, a run grown from [3, 5) to [3, 6) is still called for 3 and 4
        // alone.
        run.kind->frame_hooks(frame_list_, run.begin, std::min(run.end, count));
    }
}

// Stores the request without acting on it, so a hook can ask for a load while objects are in use.
// A later request replaces an earlier one.
void Scene::request_load(std::function<void(Scene&)> rebuild) {
    pending_load_ = std::move(rebuild);
}

void Scene::perform_requested_load() {
    if (!pending_load_) return;
    // Taken out before anything runs, so a load requested by a last hook or by the rebuild itself
    // is kept for the next call.
    auto rebuild = std::move(pending_load_);
    pending_load_ = nullptr;
    std::vector<Object*> old = roots_;
    for (Object* o : old) {
        // The flag is read on roots alone; a kept child goes with a root that is not kept.
        if (!o->keep_across_load_) destroy(o);
    }
    // The old objects have had their last hooks and are freed before the rebuild creates new ones.
    flush_destroyed();
    rebuild(*this);
}

// Destroys kept objects as well. Scene objects get their last hooks through flush_destroyed;
// templates that were never attached to the scene are freed without them.
void Scene::clear() {
    std::vector<Object*> old = roots_;
    for (Object* o : old) destroy(o);
    flush_destroyed();
    // Templates are not roots of the scene: free whatever is left.
    for (auto& s : slots_) {
        if (s.object) {
            for (auto& b : s.object->components_) retire_frame_slot(b.get());
            s.object->destroyed_ = true;
        }
    }
    slots_.clear();
    // Puts back the unused slot 0 that the constructor also sets up.
    slots_.emplace_back();
    free_slots_.clear();
    roots_.clear();
    ++hierarchy_version_;
    frame_list_.clear();
    frame_runs_.clear();
    start_queue_.clear();
    destroyed_objects_.clear();
    destroyed_components_.clear();
    frame_list_dirty_ = false;
}

namespace {
// An inactive object hides its whole subtree unless include_inactive is set. visit returns true to
// end the search, and stop carries that up through the recursion.
void visit_active(Object* o, const std::function<bool(Object&)>& visit, bool include_inactive, bool& stop) {
    if (stop || o->destroyed()) return;
    if (!include_inactive && !o->active_in_hierarchy()) return;
    if (visit(*o)) {
        stop = true;
        return;
    }
    for (Object* c : o->children()) {
        visit_active(c, visit, include_inactive, stop);
        if (stop) return;
    }
}
}  // namespace

void Scene::for_each_object(const std::function<void(Object&)>& visit, bool include_inactive) const {
    bool stop = false;
    auto wrap = [&visit](Object& o) {
        visit(o);
        return false;
    };
    // The roots are copied, so visit may create or destroy roots. Child lists are walked in place,
    // so visit must not change the list it is being called from.
    for (Object* r : std::vector<Object*>(roots_)) visit_active(r, wrap, include_inactive, stop);
}

// Gives the first match in hierarchy order, among active objects.
Object* Scene::find_with_tag(std::string_view tag) const {
    Object* found = nullptr;
    bool stop = false;
    auto test = [&](Object& o) {
        if (o.tag() == tag) found = &o;
        return found != nullptr;
    };
    for (Object* r : roots_) {
        visit_active(r, test, false, stop);
        if (stop) break;
    }
    return found;
}

std::vector<Object*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    for_each_object(
        [&](Object& o) {
            if (o.tag() == tag) out.push_back(&o);
        },
        false);
    return out;
}

Object* Scene::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        Object* o = find_path(name);
        // find_path matches inactive objects too, so activity is tested on its result.
        return o && o->active_in_hierarchy() ? o : nullptr;
    }
    Object* found = nullptr;
    bool stop = false;
    auto test = [&](Object& o) {
        if (o.name() == name) found = &o;
        return found != nullptr;
    };
    for (Object* r : roots_) {
        visit_active(r, test, false, stop);
        if (stop) break;
    }
    return found;
}

Object* Scene::find_path(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Object* r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        // Roots may share a name: when "A/B" finds no B under the first A, the next root named A
        // is tried.
        if (Object* o = r->find_child(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

// Does nothing while the hierarchy is unchanged. Roots and children are pushed in reverse so that
// they are popped in order: root R with children X and Y, followed by root S, gets R 0, X 1, Y 2
// and S 3.
void Scene::number_hierarchy() const {
    if (numbered_version_ == hierarchy_version_) return;
    numbered_version_ = hierarchy_version_;
    std::uint32_t next = 0;
    std::vector<const Object*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        o->hierarchy_index_ = next++;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

// Counts inactive objects and templates too, but not those waiting to be freed.
std::size_t Scene::live_object_count() const {
    std::size_t n = 0;
    for (const auto& s : slots_) {
        if (s.object && !s.object->destroyed_) ++n;
    }
    return n;
}

}  // namespace engine
