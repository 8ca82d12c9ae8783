/*
 * Builds a circular outline from the placed offset and a scaled radius.
 */
#include "engine/areas/circle_area.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace engine {

void CircleArea::describe(ClassBuilder<CircleArea>& c) {
    c.field("radius", &CircleArea::radius_);
    describe_common(c);
}

void CircleArea::set_radius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shape_changed();
}

void CircleArea::build_shape(const Placement& world, Vec3 lossy_scale, AreaShape& out) const {
    out.kind = AreaShape::Kind::circle;
    out.points.clear();
    out.center = world.apply(Vec3(offset())).xy();
    // The outline stays a circle under uneven scale, so the larger axis decides: radius 0.5 at
    // scale (-2, 1) gives 1.
    out.radius = std::abs(radius_) * std::max(std::abs(lossy_scale.x), std::abs(lossy_scale.y));
}

}  // namespace engine
