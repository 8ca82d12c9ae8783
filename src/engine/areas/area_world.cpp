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
    struct Entry {
        Area* area = nullptr;  // none once removed
        std::uint64_t serial = 0;
        int proxy = b2_nullNode;
        bool takes_part = false;  // live this step, with a usable outline
        // Outline, trigger flag or taking part changed since the last step's overlaps: only such an
        // area's pairs are tested again; two unchanged areas overlap as they did.
        bool changed = true;
        bool was_trigger = false;
        AreaShape shape;
        b2PolygonShape polygon;
        b2CircleShape circle;
        const b2Shape* exact = nullptr;
        b2AABB box;
        ObjectRef object;
    };

    struct Side {
        std::uint64_t serial = 0;
        ObjectRef object;
        std::string name;
        std::string tag;
        bool entered = false;  // this side was told of the enter, so it is owed the leave
    };

    struct ContactRecord {
        Side side[2];  // side[0] joined first
        std::pair<std::uint64_t, std::uint64_t> key() const { return {side[0].serial, side[1].serial}; }
    };

    b2DynamicTree tree;
    std::vector<std::unique_ptr<Entry>> entries;  // in the order they joined
    std::vector<ContactRecord> contacts;          // sorted by key
    std::unordered_map<const Area*, Entry*> by_area;
    std::uint64_t next_serial = 1;
    bool stepping = false;

    Entry* find(const Area* area) {
        auto it = by_area.find(area);
        return it == by_area.end() ? nullptr : it->second;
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

    // Outlines follow the objects: recomputed before every use.
    void refresh() {
        for (auto& ep : entries) {
            Entry& e = *ep;
            e.takes_part = false;
            if (!e.area) continue;
            const Area& a = *e.area;
            if (!behaviour_live(a) || a.object().destroyed()) {
                if (e.proxy != b2_nullNode) e.changed = true;
                drop_proxy(e);
                continue;
            }
            if (a.is_trigger != e.was_trigger) e.changed = true;
            e.was_trigger = a.is_trigger;
            e.object = a.object_ref();
            AreaShape shape = a.world_shape();
            // Most areas stand still: an unchanged outline keeps its exact shape and tree box.
            if (e.proxy != b2_nullNode && shape == e.shape) {
                e.takes_part = true;
                continue;
            }
            e.shape = std::move(shape);
            e.changed = true;
            if (!build_exact(e)) {
                drop_proxy(e);
                continue;
            }
            e.takes_part = true;
            if (e.proxy == b2_nullNode) {
                e.proxy = tree.CreateProxy(e.box, &e);
            } else {
                tree.MoveProxy(e.proxy, e.box, b2Vec2(0, 0));
            }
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

    static bool trigger(const Entry& e) { return e.takes_part && e.area->is_trigger; }

    // The entry of a serial; entries are kept in the order they joined, so by rising serial.
    Entry* by_serial(std::uint64_t serial) {
        auto it = std::lower_bound(entries.begin(), entries.end(), serial,
                                   [](const auto& e, std::uint64_t s) { return e->serial < s; });
        return it != entries.end() && (*it)->serial == serial ? it->get() : nullptr;
    }

    // Pairs of trigger areas of different objects whose outlines overlap, sorted by serials. Still
    // areas cost nothing: a pair of unchanged areas keeps last step's answer (the contact list), and
    // only the changed areas ask the tree for neighbours.
    std::vector<std::pair<Entry*, Entry*>> overlaps() {
        std::vector<std::pair<Entry*, Entry*>> out;
        for (const ContactRecord& c : contacts) {
            Entry* a = by_serial(c.side[0].serial);
            Entry* b = by_serial(c.side[1].serial);
            if (a && b && a->area && b->area && !a->changed && !b->changed && trigger(*a) && trigger(*b))
                out.emplace_back(a, b);
        }
        for (auto& ep : entries) {
            Entry& e = *ep;
            if (!e.changed || !trigger(e)) continue;
            query(e.box, [&](Entry& other) {
                if (&other == &e || !trigger(other) || other.object == e.object) return;
                if (other.changed && other.serial < e.serial) return;  // that side tests the pair
                // The tree's boxes are fattened: only the exact test decides.
                Entry* first = e.serial < other.serial ? &e : &other;
                Entry* second = first == &e ? &other : &e;
                if (b2TestOverlap(first->exact, 0, second->exact, 0, identity(), identity()))
                    out.emplace_back(first, second);
            });
        }
        for (auto& ep : entries) ep->changed = false;
        std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) {
            return std::pair(x.first->serial, x.second->serial) <
                   std::pair(y.first->serial, y.second->serial);
        });
        return out;
    }

    static Side side_of(const Entry& e) {
        const Object& o = e.area->object();
        return {e.serial, e.object, o.name(), o.tag(), false};
    }
};

AreaWorld::AreaWorld() : impl_(std::make_unique<Impl>()) {}
AreaWorld::~AreaWorld() = default;

void AreaWorld::add(Area* area) {
    if (!area || impl_->find(area)) return;
    auto e = std::make_unique<Impl::Entry>();
    e->area = area;
    e->serial = impl_->next_serial++;
    impl_->by_area[area] = e.get();
    impl_->entries.push_back(std::move(e));
}

void AreaWorld::remove(Area* area) {
    if (!area) return;
    if (Impl::Entry* e = impl_->find(area)) {
        impl_->drop_proxy(*e);
        impl_->by_area.erase(area);
        e->area = nullptr;
        e->takes_part = false;
    }
}

void AreaWorld::step() {
    Impl& w = *impl_;
    if (w.stepping) {
        log::warning("areas: step called from inside a trigger callback; ignored");
        return;
    }
    w.refresh();
    auto now = w.overlaps();

    // Merge the sorted old contacts with the sorted new overlaps.
    struct Pending {
        Report kind;
        Impl::ContactRecord record;  // leaves: the ended contact
        std::size_t index = 0;       // enters: where the new contact sits
    };
    std::vector<Pending> leaves, enters;
    std::vector<Impl::ContactRecord> next;
    next.reserve(now.size());
    std::size_t i = 0, j = 0;
    while (i < w.contacts.size() || j < now.size()) {
        auto old_key = i < w.contacts.size() ? w.contacts[i].key() : std::pair(UINT64_MAX, UINT64_MAX);
        auto new_key = j < now.size() ? std::pair(now[j].first->serial, now[j].second->serial)
                                      : std::pair(UINT64_MAX, UINT64_MAX);
        if (old_key == new_key) {
            next.push_back(w.contacts[i]);
            ++i;
            ++j;
        } else if (old_key < new_key) {
            leaves.push_back({Report::leave, w.contacts[i], 0});
            ++i;
        } else {
            Impl::ContactRecord r{{Impl::side_of(*now[j].first), Impl::side_of(*now[j].second)}};
            enters.push_back({Report::enter, {}, next.size()});
            next.push_back(std::move(r));
            ++j;
        }
    }
    w.contacts = std::move(next);

    // Removed areas have no contacts left to end.
    std::erase_if(w.entries, [](const auto& e) { return e->area == nullptr; });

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
            if (p.index >= w.contacts.size()) break;  // reset from a callback
            Impl::Side& me = w.contacts[p.index].side[s];
            const Impl::Side& other = w.contacts[p.index].side[1 - s];
            Object* target = me.object.get();
            // An enter naming an object that died meanwhile would be followed by a leave for nothing.
            if (!target || !target->active_in_hierarchy() || !other.object.get()) continue;
            me.entered = true;
            Contact contact{other.object, other.name, other.tag};
            deliver(*target, contact, Report::enter);
        }
    }
    w.stepping = false;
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
        if (e.takes_part && e.area->clickable && e.exact->TestPoint(identity(), p)) found.push_back(&e);
    });
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    std::vector<Area*> out;
    for (auto* e : found) out.push_back(e->area);
    return out;
}

std::vector<DebugShape> AreaWorld::debug_shapes() {
    Impl& w = *impl_;
    w.refresh();
    std::vector<DebugShape> out;
    for (auto& ep : w.entries) {
        const Impl::Entry& e = *ep;
        if (!e.takes_part) continue;
        DebugShape d;
        // Green: trigger and click; yellow: trigger only; cyan: click only; grey: neither.
        const bool t = e.area->is_trigger, c = e.area->clickable;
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
    return static_cast<std::size_t>(std::count_if(impl_->entries.begin(), impl_->entries.end(),
                                                  [](const auto& e) { return e->area != nullptr; }));
}

std::size_t AreaWorld::contact_count() const {
    return impl_->contacts.size();
}

void AreaWorld::reset() {
    if (impl_->stepping) {
        log::warning("areas: reset called from inside a trigger callback; ignored");
        return;
    }
    impl_ = std::make_unique<Impl>();
}

AreaWorld& area_world() {
    // Never torn down: areas freed during static teardown still unregister safely.
    static AreaWorld* world = new AreaWorld();
    return *world;
}

}  // namespace engine
