#include "engine/draw/draw_collector.h"

#include "engine/areas/area_world.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/debug_outlines.h"
#include "engine/core/scene.h"
#include "engine/draw/sorting_layers.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_label.h"
#include "engine/reflect/registry.h"

#include <typeindex>
#include <typeinfo>

namespace engine {

namespace {

MaskMode mask_mode(const std::string& name) {
    if (name == "visible_inside_mask") return MaskMode::visible_inside_mask;
    if (name == "is_mask") return MaskMode::is_mask;
    return MaskMode::none;
}

HAlign h_align(const std::string& s) {
    if (s == "left") return HAlign::left;
    if (s == "right") return HAlign::right;
    return HAlign::center;
}

VAlign v_align(const std::string& s) {
    if (s == "top") return VAlign::top;
    if (s == "bottom") return VAlign::bottom;
    return VAlign::middle;
}

const Canvas* nearest_canvas(const Object& o) {
    for (const Object* at = &o; at; at = at->parent()) {
        if (const Canvas* c = at->get_component<Canvas>()) return c;
    }
    return nullptr;
}

// The classes that draw, told apart by their registered class: a pointer compare per component
// instead of a chain of failing casts.
struct DrawingClasses {
    const ClassInfo* sprite = registry().find(std::type_index(typeid(SpriteRenderer)));
    const ClassInfo* text = registry().find(std::type_index(typeid(TextLabel)));
    const ClassInfo* camera = registry().find(std::type_index(typeid(Camera)));
};

void add_object(const Object& o, const DrawingClasses& classes, DrawList& out, bool& have_camera) {
    for (const auto& component : o.components()) {
        Behaviour* b = component.get();
        const ClassInfo* kind = &b->class_info();
        if (kind != classes.sprite && kind != classes.text && kind != classes.camera) continue;
        if (!b->active_and_enabled()) continue;
        if (kind == classes.sprite) {
            const auto* r = static_cast<const SpriteRenderer*>(b);
            if (!r->sprite) continue;
            const Sprite& s = *r->sprite;
            SpriteDraw d;
            d.texture = s.texture;
            d.src_x = s.x;
            d.src_y = s.y;
            d.src_w = s.w;
            d.src_h = s.h;
            d.pivot_x = s.pivot_x;
            d.pivot_y = s.pivot_y;
            d.pixels_per_unit = s.pixels_per_unit;
            Vec3 p = o.position();
            d.x = p.x;
            d.y = p.y;
            d.z = p.z;
            d.rotation_degrees = o.rotation();
            Vec3 sc = o.lossy_scale();
            d.scale_x = sc.x;
            d.scale_y = sc.y;
            d.flip_x = r->flip_x;
            d.color = r->color;
            d.layer = sorting_layer_index(r->sorting_layer);
            d.order = r->order;
            d.mask = mask_mode(r->mask);
            out.sprites.push_back(d);
        } else if (kind == classes.text) {
            const auto* t = static_cast<const TextLabel*>(b);
            if (t->text.empty()) continue;
            TextDraw d;
            d.utf8 = t->text;
            d.size = t->size * o.lossy_scale().y;
            d.color = t->color;
            Vec3 p = o.position();
            Vec3 sc = o.lossy_scale();
            d.x = p.x;
            d.y = p.y;
            d.width = t->rect.x * sc.x;
            d.height = t->rect.y * sc.y;
            d.h_align = h_align(t->h_align);
            d.v_align = v_align(t->v_align);
            d.wrap = t->wrap;
            const Canvas* canvas = nearest_canvas(o);
            d.layer = sorting_layer_index(canvas ? canvas->sorting_layer : "Default");
            d.order = (canvas ? canvas->order : 0) + t->order;
            out.texts.push_back(d);
        } else {
            if (have_camera) continue;
            const auto* c = static_cast<const Camera*>(b);
            have_camera = true;
            Vec3 p = o.position();
            out.camera.center = {p.x, p.y};
            out.camera.ortho_size = c->ortho_size;
            out.camera.background = c->background;
        }
    }
}

}  // namespace

void collect_draw_list(const Scene& scene, const DrawOptions& options, DrawList& out) {
    out.clear();
    bool have_camera = false;
    const DrawingClasses classes;
    scene.for_each_object([&](Object& o) { add_object(o, classes, out, have_camera); }, false);
    if (options.debug_areas) {
        out.debug = area_world().debug_shapes();
        collect_debug_outlines(out.debug);
    }
}

}  // namespace engine
