#pragma once
// An animation clip: keyed curves on the placement, sprite, colour, active flag and component enable
// of the animator's object or a descendant, and events that call operations on the animator's object.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/reflect/registry.h"

namespace engine {

class Object;

enum class WrapMode { loop, once };

enum class CurveProperty {
    position_x,
    position_y,
    position_z,
    rotation,
    scale_x,
    scale_y,
    sprite,
    color_r,
    color_g,
    color_b,
    color_a,
    active,
    enabled,
};

// The content name of a property ("position_x", "color_a", ...), and back; false when unknown.
const char* curve_property_name(CurveProperty p);
bool parse_curve_property(const std::string& name, CurveProperty& out);
bool is_float_property(CurveProperty p);

struct CurveKey {
    float time = 0;
    float value = 0;                 // float properties; 0 / 1 for active and enabled
    std::string sprite_name;         // sprite keys
    const Sprite* sprite = nullptr;  // resolved when the library links
};

struct AnimationCurve {
    std::string path;  // "" = the animator's own object, else a descendant path
    CurveProperty property = CurveProperty::position_x;
    std::string component;       // class name, for `enabled`
    std::vector<CurveKey> keys;  // by increasing time

    // Linear between float keys, holding before the first and after the last.
    float sample_float(float t) const;
    // The last key at or before t (the first key before it): sprite, active and enabled.
    const CurveKey& sample_step(float t) const;
};

struct ClipEvent {
    float time = 0;
    std::string name;
    EventArgType arg = EventArgType::none;
    EventArg value;           // i, f or s; object arguments are resolved when the event fires
    std::string object_path;  // object argument, relative to the animator's object
};

class AnimationClip {
public:
    std::string name;
    std::string file;
    float length = 1;
    WrapMode wrap = WrapMode::loop;
    std::vector<AnimationCurve> curves;
    std::vector<ClipEvent> events;  // by time; equal times keep file order

    // Sets every curve's value at clip time t (within [0, length]) on `root` and its descendants.
    // Switching objects or components runs their hooks: after each such curve `keep_going` is asked,
    // and applying stops (returning false) once it says no.
    bool apply(Object& root, float t, const std::function<bool()>& keep_going) const;
    // Clip time (within [0, length]) of `elapsed` seconds since the clip started.
    float clip_time(double elapsed) const;
    // Calls `fire(event)` for every event whose moment lies in (from, to] of elapsed time (or [from, to]
    // when `include_from`), in order of time, once per loop passed. Stops when `fire` returns false.
    template <class F>
    void for_each_event(double from, double to, bool include_from, F&& fire) const;
};

template <class F>
void AnimationClip::for_each_event(double from, double to, bool include_from, F&& fire) const {
    if (events.empty() || to < from) return;
    auto inside = [&](double at) { return (at > from || (include_from && at == from)) && at <= to; };
    if (wrap == WrapMode::once || length <= 0) {
        for (const ClipEvent& e : events) {
            if (inside(e.time) && !fire(e)) return;
        }
        return;
    }
    // Events at the very end of a loop share their moment with the next loop's events at 0: the
    // earlier loop goes first.
    long long first = static_cast<long long>(from / length) - 1;
    if (first < 0) first = 0;
    // A stalled frame must still end: past this many wraps the loops in between play no events.
    constexpr long long max_wraps = 1000;
    const long long last = static_cast<long long>(to / length);
    if (last - first > max_wraps) first = last - max_wraps;
    for (long long loop = first; static_cast<double>(loop) * length <= to; ++loop) {
        double base = static_cast<double>(loop) * length;
        for (const ClipEvent& e : events) {
            double at = base + e.time;
            if (inside(at) && !fire(e)) return;
        }
    }
}

}  // namespace engine
