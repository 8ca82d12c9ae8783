#pragma once
// A convex polygon of 3 to 8 corners in the object's own units (plus offset).
#include <string>
#include <vector>

#include "engine/areas/area.h"

namespace engine {

// The corners of a polygon area. Its own type so that content is checked as it loads.
struct PolygonPoints : std::vector<Vec2> {
    using std::vector<Vec2>::vector;
};

class PolygonArea : public Area {
public:
    static constexpr std::size_t max_points = 8;

    const PolygonPoints& points() const { return points_; }
    // Checked here: a bad outline is refused with a warning naming the object, and the area then
    // takes part in nothing until it gets a usable one.
    void set_points(std::vector<Vec2> points);

    static void describe(ClassBuilder<PolygonArea>& c);
    // Empty when the outline can be used; otherwise what is wrong with it.
    static std::string check_points(const std::vector<Vec2>& points);

protected:
    void build_shape(const Placement& world, Vec3 lossy_scale, AreaShape& out) const override;

private:
    void check() const;
    PolygonPoints points_;
    // Points read from content were checked as they loaded; they are looked at once more on first
    // use, which also covers an area made in code and never given points.
    mutable bool checked_ = false;
    mutable bool usable_ = false;
};

template <>
struct FieldCodec<PolygonPoints> {
    static constexpr const char* type_name = "list";
    static void load(PolygonPoints& v, const Json& j, FieldContext& c) {
        std::vector<Vec2> read;
        FieldCodec<std::vector<Vec2>>::load(read, j, c);
        std::string problem = PolygonArea::check_points(read);
        if (!problem.empty()) c.fail(problem);
        v.assign(read.begin(), read.end());
    }
    static Json save(const PolygonPoints& v) { return FieldCodec<std::vector<Vec2>>::save(v); }
};

}  // namespace engine
