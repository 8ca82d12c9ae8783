/*
 * Puts a clip's curves onto an object tree. clip_time folds the seconds since the start into the
 * clip, which is the time apply expects; apply samples each curve there and writes the result to
 * the object its path names. Number curves are blended by sample_float, while sprite, active and
 * enabled curves hold a key until the next one through sample_step. The clip itself is only read,
 * so playback state stays with the caller.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/draw/sprite_renderer.h"

namespace engine {

namespace {

struct PropertyName {
    CurveProperty property;
    const char* name;
};

// Read in both directions: a property without a row here is named "?" and its name is refused when
// parsing.
constexpr PropertyName property_names[] = {
    {CurveProperty::position_x, "position_x"}, {CurveProperty::position_y, "position_y"},
    {CurveProperty::position_z, "position_z"}, {CurveProperty::rotation, "rotation"},
    {CurveProperty::scale_x, "scale_x"},       {CurveProperty::scale_y, "scale_y"},
    {CurveProperty::sprite, "sprite"},         {CurveProperty::color_r, "color_r"},
    {CurveProperty::color_g, "color_g"},       {CurveProperty::color_b, "color_b"},
    {CurveProperty::color_a, "color_a"},       {CurveProperty::active, "active"},
    {CurveProperty::enabled, "enabled"},
};

// Destroyed components can still be listed, so they are passed over; of several with the same
// class name the first is taken.
Behaviour* component_by_class(const Object& o, const std::string& class_name) {
    for (const auto& c : o.components()) {
        if (!c->destroyed() && c->class_info().name == class_name) return c.get();
    }
    return nullptr;
}

}  // namespace

const char* curve_property_name(CurveProperty p) {
    for (const PropertyName& n : property_names) {
        if (n.property == p) return n.name;
    }
    return "?";
}

bool parse_curve_property(const std::string& name, CurveProperty& out) {
    for (const PropertyName& n : property_names) {
        if (name == n.name) {
            out = n.property;
            return true;
        }
    }
    return false;
}

bool is_float_property(CurveProperty p) {
    return p != CurveProperty::sprite && p != CurveProperty::active && p != CurveProperty::enabled;
}

float AnimationCurve::sample_float(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t strictly between the first and last key, so next is neither
    // begin() nor end() and both neighbours exist. Keys of 10 at 0 and 30 at 2 give 15 at 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const CurveKey& k) { return time < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    return lerp(a.value, b.value, (t - a.time) / span);
}

// Needs at least one key, which apply checks first. A key counts from its exact time on, and of
// several at the same time the last one wins.
const CurveKey& AnimationCurve::sample_step(float t) const {
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const CurveKey& k) { return time < k.time; });
    return next == keys.begin() ? keys.front() : *(next - 1);
}

// With length 2, 4.5 elapsed seconds give 0.5 in a loop and 2 when played once. A length of 0
// returns early, as the remainder would not be a number.
float AnimationClip::clip_time(double elapsed) const {
    if (length <= 0) return 0;
    if (wrap == WrapMode::once) return static_cast<float>(std::min<double>(elapsed, length));
    double t = std::fmod(elapsed, static_cast<double>(length));
    // The exact end of a loop shows the last frame, not the first.
    if (t == 0 && elapsed > 0) return length;
    return static_cast<float>(t);
}

bool AnimationClip::apply(Object& root, float t, const std::function<bool()>& keep_going) const {
    for (const AnimationCurve& c : curves) {
        if (c.keys.empty()) continue;
        // Looked up anew for each curve, because an earlier active or enabled curve may have run
        // hooks that changed the tree.
        Object* target = c.path.empty() ? &root : root.find_child(c.path);
        if (!target) continue;
        switch (c.property) {
            case CurveProperty::position_x:
            case CurveProperty::position_y:
            case CurveProperty::position_z: {
                // Only one axis changes; the others are read back, so separate x, y and z curves
                // add up to one position.
                Vec3 p = target->local_position();
                float v = c.sample_float(t);
                if (c.property == CurveProperty::position_x) p.x = v;
                if (c.property == CurveProperty::position_y) p.y = v;
                if (c.property == CurveProperty::position_z) p.z = v;
                target->set_local_position(p);
                break;
            }
            case CurveProperty::rotation:
                target->set_local_rotation(c.sample_float(t));
                break;
            case CurveProperty::scale_x:
            case CurveProperty::scale_y: {
                Vec3 s = target->local_scale();
                (c.property == CurveProperty::scale_x ? s.x : s.y) = c.sample_float(t);
                target->set_local_scale(s);
                break;
            }
            case CurveProperty::sprite:
                if (auto* r = target->get_component<SpriteRenderer>()) r->sprite = c.sample_step(t).sprite;
                break;
            case CurveProperty::color_r:
            case CurveProperty::color_g:
            case CurveProperty::color_b:
            case CurveProperty::color_a:
                if (auto* r = target->get_component<SpriteRenderer>()) {
                    float v = c.sample_float(t);
                    if (c.property == CurveProperty::color_r) r->color.r = v;
                    if (c.property == CurveProperty::color_g) r->color.g = v;
                    if (c.property == CurveProperty::color_b) r->color.b = v;
                    if (c.property == CurveProperty::color_a) r->color.a = v;
                }
                break;
            case CurveProperty::active:
                target->set_active(c.sample_step(t).value != 0);
                break;
            case CurveProperty::enabled:
                if (Behaviour* b = component_by_class(*target, c.component))
                    b->set_enabled(c.sample_step(t).value != 0);
                break;
        }
        bool switches = c.property == CurveProperty::active || c.property == CurveProperty::enabled;
        // Curves already applied keep their values when this stops. The question comes right after
        // the switch, before the next curve touches the tree.
        if (switches && !keep_going()) return false;
    }
    return true;
}

}  // namespace engine
