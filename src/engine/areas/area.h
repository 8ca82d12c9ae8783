#pragma once
// Base of the trigger and click areas (box, circle, polygon). An area takes part in the area world
// while it is live; its outline follows the object's world placement.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/reflect/registry.h"

namespace engine {

struct Placement;

// An area's outline in world units.
struct AreaShape {
    enum class Kind { none, polygon, circle };
    Kind kind = Kind::none;
    std::vector<Vec2> points;  // polygon corners
    Vec2 center;               // circle
    float radius = 0;          // circle
    bool operator==(const AreaShape&) const = default;
};

// The outline's own fields are set through setters, so that the area world hears of every change and
// leaves still areas alone.
class Area : public Behaviour {
public:
    ~Area() override;

    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 offset);
    // Takes part in trigger contacts.
    bool is_trigger() const { return is_trigger_; }
    void set_trigger(bool on);
    // Receives the pointer.
    bool clickable() const { return clickable_; }
    void set_clickable(bool on);

    // The outline at the object's present world placement (position, rotation, lossy scale).
    AreaShape world_shape() const;

    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

protected:
    Area() = default;
    Area(const Area&) = default;

    virtual void build_shape(const Placement& world, Vec3 lossy_scale, AreaShape& out) const = 0;
    // The outline's own fields changed: it is built anew before the next use.
    void shape_changed();

    template <class T>
    static void describe_common(ClassBuilder<T>& c) {
        c.field("offset", &Area::offset_);
        c.field("is_trigger", &Area::is_trigger_);
        c.field("clickable", &Area::clickable_);
    }

private:
    Vec2 offset_;
    bool is_trigger_ = true;
    bool clickable_ = true;
};

}  // namespace engine
