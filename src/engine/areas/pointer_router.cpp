#include "engine/areas/pointer_router.h"

#include <tuple>

#include "engine/areas/area.h"
#include "engine/areas/area_world.h"
#include "engine/core/object.h"
#include "engine/draw/sorting_layers.h"
#include "engine/draw/sprite_renderer.h"

namespace engine {

namespace {

bool object_live(const Object* o) {
    return o && !o->destroyed() && o->active_in_hierarchy();
}

template <class Hook>
void deliver(Object* target, Hook hook) {
    if (!object_live(target)) return;
    std::vector<Behaviour*> behaviours;
    for (const auto& c : target->components()) behaviours.push_back(c.get());
    for (Behaviour* b : behaviours) {
        if (target->destroyed() || b->destroyed() || !b->active_and_enabled()) continue;
        (b->*hook)();
    }
}

// Greater is nearer the viewer, by the key drawing sorts by: later layer, higher order, then less depth
// along the layer's axis. The picture is the object's own sprite, else the first one below it (a door
// draws its leaf on a child); hit_test lists later areas last.
std::tuple<int, int, float> nearness(const Area& area) {
    const Object& o = area.object();
    const SpriteRenderer* sprite = o.get_component<SpriteRenderer>();
    if (!sprite) sprite = o.get_component_in_children<SpriteRenderer>();
    int layer = 0, order = 0;
    Vec3 at = o.position();
    if (sprite) {
        layer = sorting_layer_index(sprite->sorting_layer);
        order = sprite->order;
        at = sprite->object().position();
    }
    return {layer, order, -sort_depth(sort_axis(layer), at)};
}

}  // namespace

Object* PointerRouter::object_at(Vec2 world) {
    const Area* best = nullptr;
    std::tuple<int, int, float> best_key;
    for (const Area* a : area_world().hit_test(world)) {
        auto key = nearness(*a);
        if (!best || key >= best_key) {
            best = a;
            best_key = key;
        }
    }
    return best ? &best->object() : nullptr;
}

void PointerRouter::hover(Object* now) {
    Object* before = hovered_.get();
    if (before == now) return;
    hovered_ = now;
    deliver(before, &Behaviour::on_pointer_leave);
    deliver(now, &Behaviour::on_pointer_enter);
}

void PointerRouter::forget_lost_press() {
    // Taken away while held: its release is lost even if it comes back, and it is no longer under the
    // pointer until the pointer moves onto it again.
    if (down_ && !object_live(pressed_.get())) pressed_.reset();
    if (down_ && !object_live(hovered_.get())) hovered_.reset();
}

void PointerRouter::dispatch(const std::vector<WorldPointerEvent>& events) {
    forget_lost_press();
    for (const WorldPointerEvent& e : events) dispatch(e);
}

void PointerRouter::dispatch(const WorldPointerEvent& event) {
    forget_lost_press();
    switch (event.phase) {
        case PointerPhase::press: {
            // A second press without a release (a lost finger-up) ends the first one there.
            if (down_) dispatch(WorldPointerEvent{PointerPhase::release, event.world});
            down_ = true;
            press_point_ = point_ = event.world;
            ++press_count_;
            Object* target = object_at(event.world);
            pressed_ = target;
            hover(target);
            // on_pointer_enter may have taken the object away.
            deliver(pressed_.get(), &Behaviour::on_press);
            break;
        }
        case PointerPhase::move:
            if (!down_) break;
            point_ = event.world;
            hover(object_at(event.world));
            break;
        case PointerPhase::release: {
            if (!down_) break;
            point_ = event.world;
            hover(object_at(event.world));
            down_ = false;
            Object* pressed = pressed_.get();
            pressed_.reset();
            deliver(pressed, &Behaviour::on_release);
            Object* under = hovered_.get();
            hovered_.reset();
            deliver(under, &Behaviour::on_pointer_leave);
            break;
        }
    }
}

Object* PointerRouter::pressed_object() const {
    Object* o = pressed_.get();
    return down_ && object_live(o) ? o : nullptr;
}

Object* PointerRouter::hovered_object() const {
    return down_ ? hovered_.get() : nullptr;
}

void PointerRouter::cancel_press() {
    if (!down_) return;
    down_ = false;
    pressed_.reset();
    Object* under = hovered_.get();
    hovered_.reset();
    deliver(under, &Behaviour::on_pointer_leave);
}

void PointerRouter::reset() {
    down_ = false;
    press_point_ = point_ = {};
    press_count_ = 0;
    pressed_.reset();
    hovered_.reset();
}

PointerRouter& pointer_router() {
    static PointerRouter router;
    return router;
}

}  // namespace engine
