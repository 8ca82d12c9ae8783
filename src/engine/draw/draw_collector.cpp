/*
 * Turns a scene's live cameras, sprites and labels into the plain entries of a DrawList. The
 * members come from the shared lists in drawables(), already in hierarchy order, and each is
 * checked with drawn() before it is used. Sprites go into an emptied vector, while texts are
 * written over the previous entries and the surplus is cut afterwards. Names of masks, alignments
 * and layers become enum values and indices on the way, with a fallback for unknown ones.
 */
#include "engine/draw/draw_collector.h"

#include "engine/areas/area_world.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/debug_outlines.h"
#include "engine/draw/drawables.h"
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

// Climbs from the object itself to the root, so an inner canvas wins over an outer one. The class
// is compared exactly, which is what makes the static_cast valid; a class derived from Canvas
// would not match.
const Canvas* nearest_canvas(const Object& o, const ClassInfo* canvas) {
    for (const Object* at = &o; at; at = at->parent()) {
        for (const auto& c : at->components()) {
            if (&c->class_info() == canvas && !c->destroyed()) return static_cast<const Canvas*>(c.get());
        }
    }
    return nullptr;
}

// Live, not destroyed (a destroyed object's components stay live until the frame's end) and in the
// scene being drawn.
bool drawn(const Behaviour& b, const Scene& scene) {
    // The scene test is needed because the lists are shared by the whole process and accept
    // members whatever scene they belong to.
    return b.active_and_enabled() && !b.destroyed() && &b.object().scene() == &scene;
}

void add_sprite(const SpriteRenderer& r, std::vector<SpriteDraw>& out) {
    if (!r.sprite) return;
    const Object& o = r.object();
    const Sprite& s = *r.sprite;
    SpriteDraw& d = out.emplace_back();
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
    d.flip_x = r.flip_x;
    d.color = r.color;
    d.layer = r.layer_index();
    d.order = r.order;
    d.mask = mask_mode(r.mask);
}

// Written over last frame's entry, so its text keeps its buffer.
void add_text(const TextLabel& t, const ClassInfo* canvas_class, std::vector<TextDraw>& out, std::size_t& used) {
    if (t.text.empty()) return;
    const Object& o = t.object();
    // Since the entry may be last frame's, every TextDraw field has to be assigned below; one left
    // out would keep another label's value.
    if (used == out.size()) out.emplace_back();
    TextDraw& d = out[used++];
    d.utf8 = t.text;
    d.font = default_font;
    d.size = t.size * o.lossy_scale().y;
    d.color = t.color;
    Vec3 p = o.position();
    Vec3 sc = o.lossy_scale();
    d.x = p.x;
    d.y = p.y;
    d.width = t.rect.x * sc.x;
    d.height = t.rect.y * sc.y;
    d.h_align = h_align(t.h_align);
    d.v_align = v_align(t.v_align);
    d.wrap = t.wrap;
    const Canvas* canvas = nearest_canvas(o, canvas_class);
    d.layer = sorting_layer_index(canvas ? canvas->sorting_layer : "Default");
    // A label of order 2 under a canvas of order 10 gets 12; without a canvas it keeps 2, on the
    // "Default" layer.
    d.order = (canvas ? canvas->order : 0) + t.order;
}

}  // namespace

void collect_draw_list(const Scene& scene, const DrawOptions& options, DrawList& out) {
    out.sprites.clear();
    out.debug.clear();
    out.overlay_lines.clear();
    Drawables& lists = drawables();
    // Stops at the first camera that passes; if none does, the view already in `out` stays as it
    // was.
    for (const Behaviour* b : lists.cameras.ordered(scene)) {
        if (!drawn(*b, scene)) continue;
        const auto* c = static_cast<const Camera*>(b);
        Vec3 p = c->object().position();
        out.camera.center = {p.x, p.y};
        out.camera.ortho_size = c->ortho_size;
        out.camera.background = c->background;
        break;
    }
    for (const Behaviour* b : lists.sprites.ordered(scene)) {
        if (drawn(*b, scene)) add_sprite(*static_cast<const SpriteRenderer*>(b), out.sprites);
    }
    const ClassInfo* canvas_class = registry().find(std::type_index(typeid(Canvas)));
    std::size_t texts = 0;
    for (const Behaviour* b : lists.texts.ordered(scene)) {
        if (drawn(*b, scene)) add_text(*static_cast<const TextLabel*>(b), canvas_class, out.texts, texts);
    }
    // With 5 entries from last frame and 3 labels now, entries 0 to 2 were overwritten and this
    // drops the other 2.
    out.texts.resize(texts);
    if (options.debug_areas) {
        // This assignment replaces the whole vector, so the registered outliners must append after
        // it.
        out.debug = area_world().debug_shapes();
        collect_debug_outlines(out.debug);
    }
}

}  // namespace engine
