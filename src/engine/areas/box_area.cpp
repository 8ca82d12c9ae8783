/*
 * Builds a rectangle's outline as four placed corners; a changed size marks it for rebuilding.
 */
#include "engine/areas/box_area.h"

#include "engine/core/object.h"

namespace engine {

void BoxArea::describe(ClassBuilder<BoxArea>& c) {
    c.field("size", &BoxArea::size_);
    describe_common(c);
}

void BoxArea::set_size(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    shape_changed();
}

void BoxArea::build_shape(const Placement& world, Vec3, AreaShape& out) const {
    Vec2 h = size_ * 0.5f;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    out.kind = AreaShape::Kind::polygon;
    out.points.clear();
    // The offset is added before placement, so it follows the object's rotation: size (2, 1) with
    // offset (1, 0) spans x 0 to 2 locally.
    for (Vec2 corner : corners) out.points.push_back(world.apply(Vec3(corner + offset())).xy());
}

}  // namespace engine
