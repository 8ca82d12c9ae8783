#include "engine/areas/area_world.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/areas/area.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace {

// Box2D's welding and hull tolerances are fixed in its own units; our areas can be a few hundredths of
// a world unit, so the geometry is worked on ten times larger.
constexpr float box2d_per_world = 10.0f;
constexpr float min_edge = 0.01f;  // Box2D units; shorter edges would be welded away

b2Vec2 to_box2d(Vec2 v) {
    return {v.x * box2d_per_world, v.y * box2d_per_world};
}

const b2Transform& identity() {
    static const b2Transform xf = [] {
        b2Transform t;
        t.SetIdentity();
        return t;
    }();
    return xf;
}

bool behaviour_live(const Behaviour& b) {
    return !b.destroyed() && b.active_and_enabled();
}

enum class Report { enter, leave };

// Calls the hook on every behaviour of the object that is live when its turn comes.
void deliver(Object& target, const Contact& contact, Report kind) {
    std::vector<Behaviour*> behaviours;
    for (const auto& c : target.components()) behaviours.push_back(c.get());
    for (Behaviour* b : behaviours) {
        if (target.destroyed() || !behaviour_live(*b)) continue;
        if (kind == Report::enter) {
            b->on_trigger_enter(contact);
        } else {
            b->on_trigger_leave(contact);
        }
    }
}

}  // namespace

struct AreaWorld::Impl {
    struct Entry;

    // Per object with areas: hears of the object's moves, component changes and destruction.
    struct Watched final : ObjectWatch {
        Impl* world = nullptr;
        Object* object = nullptr;
        std::vector<Entry*> entries;
        void object_changed(Object&) override {
            for (Entry* e : entries) world->mark_dirty(*e);
        }
    };

    struct Entry {
        Area* area = nullptr;  // none once removed
        Object* object = nullptr;
        std::uint64_t serial = 0;
        int proxy = b2_nullNode;
        bool takes_part = false;  // live, with a usable outline
        bool trigger = false;     // takes part and is a trigger
        bool listens = false;     // its object has a behaviour with a trigger hook
        bool dirty = false;       // to be refreshed before the next use
        bool changed = false;     // its pairs are tested again at the next step
        bool gained_listener = false;  // only a listener arrived since the last step
        AreaShape shape;
        b2PolygonShape polygon;
        b2CircleShape circle;
        const b2Shape* exact = nullptr;
        b2AABB box;
        std::vector<Entry*> partners;  // the entries it is in contact with
    };

    struct Side {
        std::uint64_t serial = 0;
        ObjectRef object;
        std::string name;
        std::string tag;
        bool entered = false;  // this side was told of the enter, so it is owed the leave
    };

    using Key = std::pair<std::uint64_t, std::uint64_t>;

    struct ContactRecord {
        Side side[2];  // side[0] joined first
        Entry* entry[2] = {nullptr, nullptr};
    };

    b2DynamicTree tree;
    std::unordered_map<const Area*, std::unique_ptr<Entry>> live;
    std::vector<std::unique_ptr<Entry>> removed;  // kept until a step has ended their contacts
    std::unordered_map<const Object*, std::unique_ptr<Watched>> watched;
    std::vector<Entry*> dirty;
    std::vector<Entry*> changed;
    std::map<Key, ContactRecord> contacts;
    std::uint64_t next_serial = 1;
    bool stepping = false;

    Entry* find(const Area* area) {
        auto it = live.find(area);
        return it == live.end() ? nullptr : it->second.get();
    }

    void mark_dirty(Entry& e) {
        if (e.dirty) return;
        e.dirty = true;
        dirty.push_back(&e);
    }

    void mark_changed(Entry& e) {
        if (e.changed) return;
        e.changed = true;
        changed.push_back(&e);
    }

    void watch(Entry& e) {
        auto& w = watched[e.object];
        if (!w) {
            w = std::make_unique<Watched>();
            w->world = this;
            w->object = e.object;
            e.object->set_watch(w.get());
        }
        w->entries.push_back(&e);
    }

    void unwatch(Entry& e) {
        auto it = watched.find(e.object);
        if (it == watched.end()) return;
        std::erase(it->second->entries, &e);
        if (it->second->entries.empty()) {
            if (e.object->watch() == it->second.get()) e.object->set_watch(nullptr);
            watched.erase(it);
        }
    }

    void drop_proxy(Entry& e) {
        if (e.proxy != b2_nullNode) tree.DestroyProxy(e.proxy);
        e.proxy = b2_nullNode;
    }

    bool build_exact(Entry& e) {
        const AreaShape& s = e.shape;
        if (s.kind == AreaShape::Kind::circle) {
            e.circle.m_p = to_box2d(s.center);
            e.circle.m_radius = s.radius * box2d_per_world;
            e.exact = &e.circle;
            b2Vec2 r(e.circle.m_radius, e.circle.m_radius);
            e.box.lowerBound = e.circle.m_p - r;
            e.box.upperBound = e.circle.m_p + r;
            return true;
        }
        if (s.kind != AreaShape::Kind::polygon || s.points.size() < 3 ||
            s.points.size() > static_cast<std::size_t>(b2_maxPolygonVertices))
            return false;
        b2Vec2 v[b2_maxPolygonVertices];
        const int n = static_cast<int>(s.points.size());
        float area2 = 0;
        for (int i = 0; i < n; ++i) v[i] = to_box2d(s.points[i]);
        for (int i = 0; i < n; ++i) {
            const b2Vec2& a = v[i];
            const b2Vec2& b = v[(i + 1) % n];
            if ((b - a).Length() < min_edge) return false;
            area2 += b2Cross(a, b);
        }
        // A zero scale squashes the outline flat; Box2D would assert on it.
        if (std::abs(area2) < min_edge * min_edge) return false;
        e.polygon.Set(v, n);
        // The skin would make shapes overlap 0.02 before they touch; the areas are exact outlines.
        e.polygon.m_radius = 0;
        e.exact = &e.polygon;
        e.box.lowerBound = e.box.upperBound = v[0];
        for (int i = 1; i < n; ++i) {
            e.box.lowerBound = b2Min(e.box.lowerBound, v[i]);
            e.box.upperBound = b2Max(e.box.upperBound, v[i]);
        }
        return true;
    }

    static bool object_listens(const Object& o) {
        for (const auto& c : o.components()) {
            if (!c->destroyed() && c->class_info().has_trigger_hook) return true;
        }
        return false;
    }

    // Brings one area up to date; its pairs are tested again at the next step when anything that
    // decides them changed.
    void refresh(Entry& e) {
        e.dirty = false;
        const bool was_part = e.takes_part, was_trigger = e.trigger, was_listening = e.listens;
        bool outline = false;
        e.takes_part = false;
        if (e.area && behaviour_live(*e.area) && !e.object->destroyed()) {
            const Area& a = *e.area;
            e.listens = object_listens(*e.object);
            AreaShape shape = a.world_shape();
            if (e.proxy != b2_nullNode && shape == e.shape) {
                e.takes_part = true;
            } else {
                e.shape = std::move(shape);
                outline = true;
                if (build_exact(e)) {
                    e.takes_part = true;
                    if (e.proxy == b2_nullNode) {
                        e.proxy = tree.CreateProxy(e.box, &e);
                    } else {
                        tree.MoveProxy(e.proxy, e.box, b2Vec2(0, 0));
                    }
                }
            }
        }
        if (!e.takes_part) drop_proxy(e);
        e.trigger = e.takes_part && e.area->is_trigger();
        const bool listener_only = !outline && was_part == e.takes_part && was_trigger == e.trigger &&
                                   !was_listening && e.listens;
        if (outline || was_part != e.takes_part || was_trigger != e.trigger || was_listening != e.listens) {
            if (!e.changed) e.gained_listener = listener_only;
            else e.gained_listener = e.gained_listener && listener_only;
            mark_changed(e);
        }
    }

    // Only the areas that changed: a still room costs nothing here.
    void refresh() {
        while (!dirty.empty()) {
            std::vector<Entry*> batch = std::move(dirty);
            dirty.clear();
            for (Entry* e : batch) refresh(*e);
        }
    }

    template <class Visit>
    void query(const b2AABB& box, Visit visit) {
        struct Callback {
            b2DynamicTree* tree;
            Visit* visit;
            bool QueryCallback(int32 proxy) {
                (*visit)(*static_cast<Entry*>(tree->GetUserData(proxy)));
                return true;
            }
        } callback{&tree, &visit};
        tree.Query(&callback, box);
    }

    static Key key_of(const Entry& a, const Entry& b) {
        return a.serial < b.serial ? Key{a.serial, b.serial} : Key{b.serial, a.serial};
    }

    // The pairs of trigger areas of different objects that overlap now, among those with a changed
    // side, sorted by serials. Two changed areas test their pair once, from the earlier one.
    std::vector<std::pair<Entry*, Entry*>> overlaps_of_changed() {
        std::vector<std::pair<Entry*, Entry*>> out;
        for (Entry* ep : changed) {
            Entry& e = *ep;
            if (!e.trigger) continue;
            query(e.box, [&](Entry& other) {
                if (&other == &e || !other.trigger || other.object == e.object) return;
                if (!e.listens && !other.listens) return;  // nobody would hear of it
                if (other.changed && other.serial < e.serial) return;
                // The tree's boxes are fattened: only the exact test decides.
                Entry* first = e.serial < other.serial ? &e : &other;
                Entry* second = first == &e ? &other : &e;
                if (b2TestOverlap(first->exact, 0, second->exact, 0, identity(), identity()))
                    out.emplace_back(first, second);
            });
        }
        std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) {
            return key_of(*x.first, *x.second) < key_of(*y.first, *y.second);
        });
        return out;
    }

    static Side side_of(const Entry& e) {
        const Object& o = *e.object;
        return {e.serial, o.ref(), o.name(), o.tag(), false};
    }

    void forget_contact(std::map<Key, ContactRecord>::iterator it) {
        Entry* a = it->second.entry[0];
        Entry* b = it->second.entry[1];
        std::erase(a->partners, b);
        std::erase(b->partners, a);
        contacts.erase(it);
    }

    ContactRecord& add_contact(Entry* first, Entry* second) {
        first->partners.push_back(second);
        second->partners.push_back(first);
        ContactRecord& r = contacts[key_of(*first, *second)];
        r.side[0] = side_of(*first);
        r.side[1] = side_of(*second);
        r.entry[0] = first;
        r.entry[1] = second;
        return r;
    }
};

AreaWorld::AreaWorld() : impl_(std::make_unique<Impl>()) {}

AreaWorld::~AreaWorld() {
    for (auto& [object, w] : impl_->watched) {
        if (w->object->watch() == w.get()) w->object->set_watch(nullptr);
    }
}

void AreaWorld::add(Area* area) {
    if (!area || impl_->find(area)) return;
    auto e = std::make_unique<Impl::Entry>();
    e->area = area;
    e->object = &area->object();
    e->serial = impl_->next_serial++;
    Impl::Entry& entry = *e;
    impl_->live[area] = std::move(e);
    impl_->watch(entry);
    impl_->mark_dirty(entry);
}

void AreaWorld::remove(Area* area) {
    if (!area) return;
    auto it = impl_->live.find(area);
    if (it == impl_->live.end()) return;
    std::unique_ptr<Impl::Entry> e = std::move(it->second);
    impl_->live.erase(it);
    impl_->unwatch(*e);
    impl_->drop_proxy(*e);
    e->area = nullptr;
    impl_->mark_dirty(*e);
    impl_->removed.push_back(std::move(e));
}

void AreaWorld::changed(Area* area) {
    if (Impl::Entry* e = impl_->find(area)) impl_->mark_dirty(*e);
}

void AreaWorld::step() {
    Impl& w = *impl_;
    if (w.stepping) {
        log::warning("areas: step called from inside a trigger callback; ignored");
        return;
    }
    w.refresh();
    if (w.changed.empty()) {
        w.removed.clear();
        return;
    }
    auto now = w.overlaps_of_changed();

    // The old contacts with a changed side, sorted; the others stand as they were.
    std::vector<Impl::Key> old;
    for (Impl::Entry* e : w.changed) {
        for (Impl::Entry* p : e->partners) old.push_back(Impl::key_of(*e, *p));
    }
    std::sort(old.begin(), old.end());
    old.erase(std::unique(old.begin(), old.end()), old.end());

    struct Pending {
        Impl::ContactRecord record;  // leaves: the ended contact
        Impl::Key key;               // enters: the new contact
    };
    std::vector<Pending> leaves, enters;
    std::size_t i = 0, j = 0;
    const Impl::Key end_key{UINT64_MAX, UINT64_MAX};
    while (i < old.size() || j < now.size()) {
        const Impl::Key old_key = i < old.size() ? old[i] : end_key;
        const Impl::Key new_key = j < now.size() ? Impl::key_of(*now[j].first, *now[j].second) : end_key;
        if (old_key == new_key) {
            ++i;
            ++j;
        } else if (old_key < new_key) {
            auto it = w.contacts.find(old_key);
            leaves.push_back({it->second, old_key});
            w.forget_contact(it);
            ++i;
        } else {
            Impl::Entry* first = now[j].first;
            Impl::Entry* second = now[j].second;
            Impl::ContactRecord& r = w.add_contact(first, second);
            // A behaviour with a trigger hook arriving on an object already in place: the overlap
            // began before anyone listened, so it is taken as heard, as when the contact was made.
            const bool silent = (!first->changed || first->gained_listener) &&
                                (!second->changed || second->gained_listener);
            if (silent) {
                for (Impl::Side& side : r.side) {
                    const Object* o = side.object.get();
                    side.entered = o && o->active_in_hierarchy();
                }
            } else {
                enters.push_back({{}, new_key});
            }
            ++j;
        }
    }
    for (Impl::Entry* e : w.changed) {
        e->changed = false;
        e->gained_listener = false;
    }
    w.changed.clear();
    // Removed areas have no contacts left to end.
    w.removed.clear();

    w.stepping = true;
    for (const Pending& p : leaves) {
        for (int s = 0; s < 2; ++s) {
            const Impl::Side& me = p.record.side[s];
            const Impl::Side& other = p.record.side[1 - s];
            Object* target = me.object.get();
            if (!me.entered || !target) continue;
            deliver(*target, Contact{other.object, other.name, other.tag}, Report::leave);
        }
    }
    for (const Pending& p : enters) {
        for (int s = 0; s < 2; ++s) {
            // A callback may have reset the world or ended the contact already.
            auto it = impl_->contacts.find(p.key);
            if (it == impl_->contacts.end()) break;
            Impl::Side& me = it->second.side[s];
            const Impl::Side& other = it->second.side[1 - s];
            Object* target = me.object.get();
            // An enter naming an object that died meanwhile would be followed by a leave for nothing.
            if (!target || !target->active_in_hierarchy() || !other.object.get()) continue;
            me.entered = true;
            Contact contact{other.object, other.name, other.tag};
            deliver(*target, contact, Report::enter);
        }
    }
    impl_->stepping = false;
}

std::vector<Area*> AreaWorld::hit_test(Vec2 world) {
    Impl& w = *impl_;
    w.refresh();
    b2Vec2 p = to_box2d(world);
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    std::vector<Impl::Entry*> found;
    w.query(box, [&](Impl::Entry& e) {
        if (e.takes_part && e.area->clickable() && e.exact->TestPoint(identity(), p)) found.push_back(&e);
    });
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    std::vector<Area*> out;
    out.reserve(found.size());
    for (auto* e : found) out.push_back(e->area);
    return out;
}

std::vector<DebugShape> AreaWorld::debug_shapes() {
    Impl& w = *impl_;
    w.refresh();
    std::vector<const Impl::Entry*> shown;
    for (const auto& [area, e] : w.live) {
        if (e->takes_part) shown.push_back(e.get());
    }
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    std::vector<DebugShape> out;
    for (const Impl::Entry* ep : shown) {
        const Impl::Entry& e = *ep;
        DebugShape d;
        // Green: trigger and click; yellow: trigger only; cyan: click only; grey: neither.
        const bool t = e.area->is_trigger(), c = e.area->clickable();
        d.color = t && c ? Color{0, 1, 0, 1}
                  : t    ? Color{1, 1, 0, 1}
                  : c    ? Color{0, 1, 1, 1}
                         : Color{0.5f, 0.5f, 0.5f, 1};
        if (e.shape.kind == AreaShape::Kind::circle) {
            constexpr int segments = 24;
            for (int k = 0; k < segments; ++k) {
                float angle = 2.0f * b2_pi * static_cast<float>(k) / segments;
                d.points.push_back(e.shape.center + Vec2(std::cos(angle), std::sin(angle)) * e.shape.radius);
            }
        } else {
            d.points = e.shape.points;
        }
        out.push_back(std::move(d));
    }
    return out;
}

std::size_t AreaWorld::area_count() const {
    return impl_->live.size();
}

std::size_t AreaWorld::contact_count() const {
    return impl_->contacts.size();
}

void AreaWorld::reset() {
    if (impl_->stepping) {
        log::warning("areas: reset called from inside a trigger callback; ignored");
        return;
    }
    for (auto& [object, w] : impl_->watched) {
        if (w->object->watch() == w.get()) w->object->set_watch(nullptr);
    }
    impl_ = std::make_unique<Impl>();
}

AreaWorld& area_world() {
    // Never torn down: areas freed during static teardown still unregister safely.
    static AreaWorld* world = new AreaWorld();
    return *world;
}

}  // namespace engine
