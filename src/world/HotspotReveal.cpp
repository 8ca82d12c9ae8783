#include "world/HotspotReveal.h"

#include <algorithm>
#include <string>

#include "engine/areas/area.h"
#include "engine/areas/pointer_router.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/draw/sorting_layers.h"
#include "engine/draw/sprite_renderer.h"
#include "world/Character.h"
#include "world/Platform.h"
#include "world/tappable.h"

namespace {

// Over the drawn object, whatever it stands behind.
constexpr int kGlowOrder = 100;

void gather(engine::Object& o, std::vector<engine::Object*>& out) {
    if (!o.active_in_hierarchy()) return;
    if (!o.get_component<Platform>() && takes_taps(o)) out.push_back(&o);
    for (engine::Object* child : o.children()) gather(*child, out);
}

// The room: the character's ancestor just below the day (or the topmost one).
engine::Object* room_of(engine::Object& character) {
    engine::Object* room = &character;
    while (room->parent() && room->parent()->tag() != "Day") room = room->parent();
    return room;
}

struct Bounds {
    engine::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    bool empty() const { return lo.x > hi.x; }
    void add(engine::Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
};

Bounds click_bounds(const engine::Object& o) {
    Bounds b;
    for (const auto* a : o.get_components<engine::Area>()) {
        if (!a->active_and_enabled() || !a->clickable()) continue;
        engine::AreaShape s = a->world_shape();
        for (engine::Vec2 p : s.points) b.add(p);
        if (s.kind == engine::AreaShape::Kind::circle) {
            b.add(s.center - engine::Vec2{s.radius, s.radius});
            b.add(s.center + engine::Vec2{s.radius, s.radius});
        }
    }
    return b;
}

// The layer the object is drawn on (a thought space's things are on "Mental", seen only in its mask).
std::string drawn_layer(const engine::Object& o) {
    if (const auto* sprite = o.get_component_in_children<engine::SpriteRenderer>()) return sprite->sorting_layer;
    return engine::sorting_layers().front();
}

}  // namespace

void HotspotReveal::on_frame() {
    engine::PointerRouter& pointer = engine::pointer_router();
    if (!pointer.is_down()) {
        watching_ = false;
        return;
    }
    if (pointer.press_count() != press_) {
        press_ = pointer.press_count();
        engine::Object* pressed = pointer.pressed_object();
        // Only a press that would otherwise walk or do nothing: an object keeps its own press.
        watching_ = !pressed || pressed->get_component<Platform>();
        held_ = 0;
    }
    if (!watching_) return;
    if ((pointer.point() - pointer.press_point()).length() > slack) {
        watching_ = false;
        return;
    }
    // Real time: the finger is held the same while the game runs slow.
    held_ += engine::time::unscaled_delta();
    if (held_ < holdSeconds) return;
    watching_ = false;
    // While a dialogue, a transition or a close-up holds the player, the floor does not answer either.
    if (!Character::isActive || !Character::activeCharacter) return;
    pointer.cancel_press();
    Reveal();
}

int HotspotReveal::Reveal() {
    if (!Character::activeCharacter || !glowObj) return 0;
    engine::Object* room = room_of(Character::activeCharacter->object());
    int shown = 0;
    for (engine::Object* spot : Hotspots(*room)) {
        Bounds b = click_bounds(*spot);
        if (b.empty()) continue;
        const engine::Vec2 centre = (b.lo + b.hi) * 0.5f;
        engine::Object* glow =
            engine::instantiate(glowObj, {centre.x, centre.y, spot->position().z}, 0.0f, room);
        if (!glow) continue;
        // The glow picture is one unit across; it is stretched over the area with a little margin.
        const engine::Vec2 size = b.hi - b.lo;
        glow->set_local_scale({std::max(size.x, 0.3f) * 1.25f, std::max(size.y, 0.3f) * 1.25f, 1});
        if (auto* sprite = glow->get_component<engine::SpriteRenderer>()) {
            sprite->sorting_layer = drawn_layer(*spot);
            sprite->order = kGlowOrder;
        }
        ++shown;
    }
    engine::log::info("HotspotReveal: " + std::to_string(shown) + " in " + room->name());
    return shown;
}

std::vector<engine::Object*> HotspotReveal::Hotspots(engine::Object& room) {
    std::vector<engine::Object*> out;
    gather(room, out);
    return out;
}

void HotspotReveal::describe(engine::ClassBuilder<HotspotReveal>& c) {
    c.field("glowObj", &HotspotReveal::glowObj);
    c.field("holdSeconds", &HotspotReveal::holdSeconds);
    c.field("slack", &HotspotReveal::slack);
}
