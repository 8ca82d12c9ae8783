// Area outlines: exact overlaps of boxes, circles and polygons under the object's placement, hit tests,
// the polygon check at load, and the debug outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "area_test_support.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"

namespace {

using area_test::AreaScene;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// One side of an overlap case: which shape, where, how turned and scaled.
struct Side {
    enum Kind { box, circle, polygon } kind;
    Vec2 size;  // box: size; circle: radius in x
    Vec3 at;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    Vec2 offset;
    std::vector<Vec2> points = {};
};

struct OverlapCase {
    const char* name;
    Side a, b;
    bool overlap;
};

class AreaOverlap : public testing::TestWithParam<OverlapCase>, public AreaScene {
protected:
    // The shape is set in the callback that make() runs while the object is still inactive, but
    // rotation and scale come after it has been activated. So the cases also need the outline to
    // follow placement changes made on a live object.
    Object* build(const std::string& name, const Side& s) {
        auto place = [&](engine::Area& area) { area.set_offset(s.offset); };
        Object* o = nullptr;
        switch (s.kind) {
            case Side::box:
                o = make<engine::BoxArea>(name, s.at, [&](engine::BoxArea& b) {
                    b.set_size(s.size);
                    place(b);
                });
                break;
            case Side::circle:
                o = make<engine::CircleArea>(name, s.at, [&](engine::CircleArea& c) {
                    c.set_radius(s.size.x);
                    place(c);
                });
                break;
            case Side::polygon:
                o = make<engine::PolygonArea>(name, s.at, [&](engine::PolygonArea& p) {
                    p.set_points({s.points.begin(), s.points.end()});
                    place(p);
                });
                break;
        }
        o->set_local_rotation(s.rotation);
        o->set_local_scale(s.scale);
        return o;
    }
};

const std::vector<Vec2> triangle = {{0, 0}, {1, 0}, {0, 1}};

// Half sizes decide the box cases: two 0.05 boxes touch at a distance of 0.05, so 0.049 overlaps
// and 0.051 does not. With scale 2 a unit box reaches x = 1, past the circle that begins at 0.85.
// An offset of (3, 0) turned by 90 degrees lands at (0, 3), and a scale of 0 on one axis leaves
// nothing to overlap.
Side box_side(Vec2 size, Vec3 at, float rotation = 0, Vec3 scale = {1, 1, 1}, Vec2 offset = {}) {
    return {Side::box, size, at, rotation, scale, offset, {}};
}
// Circle against box corner: at (0.58, 0.58) the centre is 0.08 * 1.414 = 0.113 from the corner at
// (0.5, 0.5), more than the radius of 0.1; at (0.55, 0.55) it is 0.071 and they overlap. Scale (1,
// 3) turns a radius of 0.5 into 1.5 in every direction, so the circle reaches x = 1.4 although x
// itself isn't scaled.
Side circle_side(float radius, Vec3 at, Vec3 scale = {1, 1, 1}) {
    return {Side::circle, {radius, 0}, at, 0, scale, {}, {}};
}
// The long side lies on x + y = 1. A circle at (0.58, 0.58) is (1.16 - 1) / 1.414 = 0.113 away
// from it and misses with radius 0.1; at (0.55, 0.55) the distance is 0.071. A scale of -1 on x
// reverses the winding of the corners, and the mirrored triangle must still be hit.
Side triangle_side(Vec3 at, float rotation = 0, Vec3 scale = {1, 1, 1}) {
    return {Side::polygon, {}, at, rotation, scale, {}, triangle};
}

TEST_P(AreaOverlap, MatchesTheExactOutlines) {
    const OverlapCase& c = GetParam();
    build("A", c.a);
    build("B", c.b);
    frame();
    EXPECT_EQ(engine::area_world().contact_count(), c.overlap ? 1u : 0u);
}

// Small sizes with gaps of a thousandth: a skin of 0.01 or a fattened box would call these overlaps.
INSTANTIATE_TEST_SUITE_P(
    Shapes, AreaOverlap,
    testing::Values(
        OverlapCase{"BoxesOverlap", box_side({1, 1}, {0, 0}), box_side({1, 1}, {0.9f, 0.9f}), true},
        OverlapCase{"SmallBoxesNearMiss", box_side({0.05f, 0.05f}, {0, 0}),
                    box_side({0.05f, 0.05f}, {0.051f, 0}), false},
        OverlapCase{"SmallBoxesJustOverlap", box_side({0.05f, 0.05f}, {0, 0}),
                    box_side({0.05f, 0.05f}, {0.049f, 0}), true},
        OverlapCase{"SmallCirclesNearMiss", circle_side(0.02f, {0, 0}), circle_side(0.02f, {0.041f, 0}),
                    false},
        OverlapCase{"SmallCirclesOverlap", circle_side(0.02f, {0, 0}), circle_side(0.02f, {0.039f, 0}), true},
        // The circle sits off the box's corner: the bounding boxes overlap, the shapes do not.
        OverlapCase{"CircleOffBoxCorner", box_side({1, 1}, {0, 0}), circle_side(0.1f, {0.58f, 0.58f}), false},
        OverlapCase{"CircleOnBoxCorner", box_side({1, 1}, {0, 0}), circle_side(0.1f, {0.55f, 0.55f}), true},
        OverlapCase{"SmallBoxNearMissOfCircle", circle_side(0.03f, {0, 0}),
                    box_side({0.02f, 0.02f}, {0.041f, 0}), false},
        // Turned 45 degrees the square is a diamond |x| + |y| <= 0.707: a box at (0.42, 0.42) is inside
        // the square's corner but outside the diamond.
        OverlapCase{"RotatedBoxMisses", box_side({1, 1}, {0, 0}, 45),
                    box_side({0.05f, 0.05f}, {0.42f, 0.42f}), false},
        OverlapCase{"UnrotatedBoxHits", box_side({1, 1}, {0, 0}), box_side({0.05f, 0.05f}, {0.42f, 0.42f}),
                    true},
        OverlapCase{"RotatedBoxReachesAlongAxis", box_side({1, 1}, {0, 0}, 45),
                    box_side({0.05f, 0.05f}, {0.72f, 0}), true},
        // The triangle's hypotenuse runs from (1, 0) to (0, 1); turned 90 degrees it covers x <= 0.
        OverlapCase{"PolygonNearMissOfHypotenuse", triangle_side({0, 0}), circle_side(0.1f, {0.58f, 0.58f}),
                    false},
        OverlapCase{"PolygonHitsAtHypotenuse", triangle_side({0, 0}), circle_side(0.1f, {0.55f, 0.55f}),
                    true},
        OverlapCase{"RotatedPolygonLeavesItsOldPlace", triangle_side({0, 0}, 90),
                    circle_side(0.1f, {0.3f, 0.3f}), false},
        OverlapCase{"RotatedPolygonCoversItsNewPlace", triangle_side({0, 0}, 90),
                    circle_side(0.1f, {-0.3f, 0.3f}), true},
        OverlapCase{"MirroredPolygon", triangle_side({0, 0}, 0, {-1, 1, 1}), circle_side(0.1f, {-0.3f, 0.3f}),
                    true},
        OverlapCase{"ScaledBoxReaches", box_side({1, 1}, {0, 0}, 0, {2, 1, 1}), circle_side(0.05f, {0.9f, 0}),
                    true},
        OverlapCase{"ScaledCircleTakesTheLargerAxis", circle_side(0.5f, {0, 0}, {1, 3, 1}),
                    circle_side(0.05f, {1.4f, 0}), true},
        OverlapCase{"OffsetMovesTheBox", box_side({1, 1}, {0, 0}, 0, {1, 1, 1}, {3, 0}),
                    circle_side(0.1f, {3, 0}), true},
        OverlapCase{"OffsetTurnsWithTheObject", box_side({1, 1}, {0, 0}, 90, {1, 1, 1}, {3, 0}),
                    circle_side(0.1f, {0, 3}), true},
        OverlapCase{"ZeroScaleHasNoOutline", box_side({1, 1}, {0, 0}, 0, {0, 1, 1}), box_side({1, 1}, {0, 0}),
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

class AreaGeometry : public testing::Test, public AreaScene {};

TEST_F(AreaGeometry, ParentPlacementCarriesIntoTheOutline) {
    Object* parent = scene.create_object("Parent");
    parent->set_local_position({5, 0});
    parent->set_local_scale({2, 2, 1});
    parent->set_local_rotation(90);
    Object* child = box("Child", {1, 0}, {0.5f, 0.5f});
    // The false keeps the child's local values, so its place now comes from the parent: (1, 0)
    // scaled by 2 is (2, 0), turned by 90 degrees it is (0, 2), and moved by (5, 0) it ends at (5,
    // 2). The size 0.5 doubles to 1.
    child->set_parent(parent, false);
    // Child at parent-local (1, 0): world (5, 2), half size 0.5.
    auto hits = [&](Vec2 p) { return !engine::area_world().hit_test(p).empty(); };
    EXPECT_TRUE(hits({5, 2}));
    EXPECT_TRUE(hits({5.45f, 2.45f}));
    EXPECT_FALSE(hits({5.55f, 2}));
    // This is where the child would be if only the parent's position were applied, without its
    // scale and rotation.
    EXPECT_FALSE(hits({6, 0}));
}

TEST_F(AreaGeometry, HitTestFindsClickableLiveAreasInJoiningOrder) {
    Object* a = box("A", {0, 0});
    Object* b = circle("B", {0.3f, 0});
    make<engine::BoxArea>("Deaf", {0, 0}, [](engine::BoxArea& x) { x.set_clickable(false); });
    Object* off = box("Off", {0, 0});
    off->get_component<engine::BoxArea>()->set_enabled(false);

    // The point lies in A, which spans -0.5 to 0.5, and in B, which spans -0.2 to 0.8. Deaf and
    // Off cover it too, so only their flags keep them out of the result.
    auto at = engine::area_world().hit_test({0.1f, 0});
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(&at[0]->object(), a);
    EXPECT_EQ(&at[1]->object(), b);
    EXPECT_EQ(engine::area_world().hit_test({0.71f, 0}).size(), 1u) << "the circle ends at 0.8";
    EXPECT_TRUE(engine::area_world().hit_test({0.81f, 0}).empty());
    // A point a hair outside a rotated polygon.
    make<engine::PolygonArea>("Tri", {10, 0}, [](engine::PolygonArea& p) {
        p.set_points({{0, 0}, {1, 0}, {0, 1}});
    });
    // Relative to the triangle's first corner the two points add up to 0.98 and 1.02, just either
    // side of the long side at x + y = 1.
    EXPECT_EQ(engine::area_world().hit_test({10.49f, 0.49f}).size(), 1u);
    EXPECT_TRUE(engine::area_world().hit_test({10.51f, 0.51f}).empty());
}

TEST_F(AreaGeometry, DebugShapesOutlineLiveAreasInWorldUnits) {
    Object* b = box("B", {2, 1}, {2, 1});
    circle("C", {0, 0}, 0.5f);
    Object* off = box("Off", {0, 0});
    off->set_active(false);
    auto shapes = engine::area_world().debug_shapes();
    ASSERT_EQ(shapes.size(), 2u);
    // Centre (2, 1) and size (2, 1) give x from 1 to 3 and y from 0.5 to 1.5. The corners start at
    // the lower left and run counter-clockwise.
    EXPECT_EQ(shapes[0].points, (std::vector<Vec2>{{1, 0.5f}, {3, 0.5f}, {3, 1.5f}, {1, 1.5f}}));
    ASSERT_GE(shapes[1].points.size(), 8u);
    // C is centred on the origin, so a point's length is its distance from the centre and must
    // equal the radius.
    for (Vec2 p : shapes[1].points) EXPECT_NEAR(p.length(), 0.5f, 1e-5f);
    b->set_local_position({0, 0});
    // No frame runs between the move and this call, so the outline has to reflect the object's
    // placement at once.
    EXPECT_EQ(engine::area_world().debug_shapes()[0].points[0], (Vec2{-1, -0.5f})) << "follows the object";
}

struct PointsCase {
    const char* name;
    std::vector<Vec2> points;
    bool accepted;
};

class PolygonPointsCheck : public testing::TestWithParam<PointsCase> {};

TEST_P(PolygonPointsCheck, RefusesAllButConvexOutlinesOfThreeToEight) {
    // check_points returns a message that is empty when the outline is usable, which is why the
    // same call also serves as the failure text.
    EXPECT_EQ(engine::PolygonArea::check_points(GetParam().points).empty(), GetParam().accepted)
        << engine::PolygonArea::check_points(GetParam().points);
}

// Spaces n points evenly on the unit circle, going round it the given number of turns. With n = 5
// and turns = 2 each step is 144 degrees, which draws a five-pointed star: it bends the same way
// at every corner, yet its edges cross, so a test of the bends alone would accept it.
std::vector<Vec2> regular(int n, float turns = 1) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * turns * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({std::cos(a), std::sin(a)});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, PolygonPointsCheck,
    testing::Values(PointsCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
                    PointsCase{"Clockwise", {{0, 0}, {0, 1}, {1, 0}}, true},
                    PointsCase{"Octagon", regular(8), true}, PointsCase{"NinePoints", regular(9), false},
                    PointsCase{"TwoPoints", {{0, 0}, {1, 0}}, false},
                    PointsCase{"Concave", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, false},
                    PointsCase{"Pentagram", regular(5, 2), false},
                    PointsCase{"Flat", {{0, 0}, {1, 0}, {2, 0}}, false},
                    PointsCase{"RepeatedPoint", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A loading context that fails the way the content loader does.
class FailingContext : public engine::FieldContext {
public:
    // The lookups stay empty because a list of points refers to no object, sprite or sound.
    void resolve_object(const std::string&, std::function<void(engine::ObjectRef)>) override {}
    engine::ObjectRef template_root(const std::string&) override { return {}; }
    const engine::Sprite* sprite(const std::string&) override { return nullptr; }
    const engine::SoundClip* sound(const std::string&) override { return nullptr; }
    // Has to leave by throwing, since a [[noreturn]] function may not come back to its caller.
    [[noreturn]] void fail(const std::string& what) override {
        throw engine::ContentError("room.json: Room/Rock: points: " + what);
    }
};

TEST(PolygonAreaContent, LoadingRefusesABadOutlineWithAContentError) {
    // This test has no AreaScene to register the classes, so it does so itself before it searches
    // the registry.
    engine::register_engine_classes();
    const engine::ClassInfo* info = engine::registry().find("PolygonArea");
    ASSERT_NE(info, nullptr);
    const engine::FieldInfo* points = info->find_field("points");
    ASSERT_NE(points, nullptr);
    auto area = info->create();
    FailingContext context;

    points->load(area.get(), engine::Json::parse("[[0,0],[1,0],[1,1],[0,1]]"), context);
    EXPECT_EQ(static_cast<engine::PolygonArea*>(area.get())->points().size(), 4u);
    EXPECT_EQ(points->save(area.get()), engine::Json::parse("[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]"));

    // Caught by hand and not with EXPECT_THROW because the message is checked too. The third
    // point, (1, 0.5), dents the outline inwards.
    try {
        points->load(area.get(), engine::Json::parse("[[0,0],[2,0],[1,0.5],[2,2],[0,2]]"), context);
        FAIL() << "a concave outline loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("not convex"), std::string::npos) << e.what();
    }
    EXPECT_THROW(points->load(area.get(), engine::Json::parse("[[0,0],[1,0]]"), context),
                 engine::ContentError);

    for (const char* name : {"BoxArea", "CircleArea", "PolygonArea"}) {
        const engine::ClassInfo* c = engine::registry().find(name);
        ASSERT_NE(c, nullptr) << name;
        for (const char* field : {"offset", "is_trigger", "clickable"})
            EXPECT_NE(c->find_field(field), nullptr);
        // Saving a field of an untouched object shows its default: all three shapes start as
        // clickable triggers.
        auto fresh = c->create();
        EXPECT_EQ(c->find_field("is_trigger")->save(fresh.get()), true);
        EXPECT_EQ(c->find_field("clickable")->save(fresh.get()), true);
    }
}

TEST_F(AreaGeometry, AnOutlineSetBadlyFromCodeIsIgnoredWithAWarning) {
    engine::log::clear_capture();
    make<engine::PolygonArea>("Bad", {0, 0}, [](engine::PolygonArea& p) { p.set_points({{0, 0}, {1, 0}}); });
    box("Box", {0, 0});
    frame();
    // A second frame gives a repeated warning the chance to show up.
    frame();
    EXPECT_EQ(engine::area_world().contact_count(), 0u);
    EXPECT_TRUE(engine::area_world().hit_test({0.1f, 0.1f}).size() == 1u);
    std::size_t first = 0;
    ASSERT_TRUE(engine::log::find("Bad: a polygon area needs 3 to 8 points", 0, &first));
    // The first search stored the place of its match, so searching from one past it can find only
    // a second warning.
    EXPECT_FALSE(engine::log::find("Bad: a polygon area", first + 1)) << "warned once";
    // A usable outline given later brings the area in.
    scene.find("Bad")->get_component<engine::PolygonArea>()->set_points({{-1, -1}, {1, -1}, {0, 1}});
    frame();
    EXPECT_EQ(engine::area_world().contact_count(), 1u);
    // At y = 0.5 the triangle is still 0.5 wide, and the point sits on the top edge of the unit
    // box, so a point on the edge counts as a hit.
    EXPECT_EQ(engine::area_world().hit_test({0, 0.5f}).size(), 2u);
}

}  // namespace
