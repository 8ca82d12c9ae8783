#include "engine/areas/polygon_area.h"

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace {
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

void PolygonArea::describe(ClassBuilder<PolygonArea>& c) {
    c.field("points", &PolygonArea::points_);
    describe_common(c);
}

void PolygonArea::set_points(std::vector<Vec2> points) {
    points_.assign(points.begin(), points.end());
    checked_ = false;
    // Without an object there is no name to warn with; the first use checks it then.
    if (has_object()) check();
    shape_changed();
}

void PolygonArea::check() const {
    const std::string problem = check_points(points_);
    // Set from code rather than content: no area is better than a wrong one.
    if (!problem.empty()) log::warning(object().path() + ": " + problem + "; the area is ignored");
    checked_ = true;
    usable_ = problem.empty();
}

std::string PolygonArea::check_points(const std::vector<Vec2>& pts) {
    const std::size_t n = pts.size();
    if (n < 3 || n > max_points) return "a polygon area needs 3 to 8 points, got " + std::to_string(n);
    float area2 = 0;
    for (std::size_t i = 0; i < n; ++i) area2 += cross(pts[i], pts[(i + 1) % n]);
    if (std::abs(area2) < 1e-8f) return "the polygon area's points enclose no area";
    // Every turn the same way, and one full turn in all: a star has the first but not the second.
    const float sign = area2 > 0 ? 1.0f : -1.0f;
    float turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 e0 = pts[(i + 1) % n] - pts[i];
        Vec2 e1 = pts[(i + 2) % n] - pts[(i + 1) % n];
        if (e0.sqr_length() == 0) return "the polygon area has two equal points in a row";
        float turn = cross(e0, e1) * sign;
        if (turn < -1e-6f * std::sqrt(e0.sqr_length() * e1.sqr_length()))
            return "the polygon area is not convex";
        turning += std::atan2(cross(e0, e1), e0.x * e1.x + e0.y * e1.y);
    }
    if (std::abs(std::abs(turning) - 2 * std::numbers::pi_v<float>) > 0.01f)
        return "the polygon area's outline crosses itself";
    return {};
}

void PolygonArea::build_shape(const Placement& world, Vec3, AreaShape& out) const {
    out.points.clear();
    if (!checked_) check();
    if (!usable_) {
        out.kind = AreaShape::Kind::none;
        return;
    }
    out.kind = AreaShape::Kind::polygon;
    for (Vec2 p : points_) out.points.push_back(world.apply(Vec3(p + offset())).xy());
}

}  // namespace engine
