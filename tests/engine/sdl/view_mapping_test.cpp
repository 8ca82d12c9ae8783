#include "engine/draw/view_mapping.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr PixelSize logical{1280, 720};

struct WindowCase {
    const char* name;
    PixelSize window;
    float scale, x, y;  // expected letterbox
    Vec2 inside;        // a window point on the canvas and where it lands
    Vec2 inside_logical;
    Vec2 band;  // a window point in a band (or just off the canvas)
};

class WindowShapes : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowShapes, LetterboxKeepsTheCanvasCentredAndUniform) {
    const WindowCase& c = GetParam();
    const Letterbox box = letterbox(c.window, logical);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.x, c.x);
    EXPECT_FLOAT_EQ(box.y, c.y);
    EXPECT_FLOAT_EQ(box.width, 1280 * c.scale);
    EXPECT_FLOAT_EQ(box.height, 720 * c.scale);
}

TEST_P(WindowShapes, WindowPointsMapToTheCanvasAndBandsMapToNone) {
    const WindowCase& c = GetParam();
    const auto centre =
        window_to_logical({float(c.window.width) / 2, float(c.window.height) / 2}, c.window, logical);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 640, 1e-3);
    EXPECT_NEAR(centre->y, 360, 1e-3);

    const auto top_left = window_to_logical({c.x, c.y}, c.window, logical);
    ASSERT_TRUE(top_left);
    EXPECT_NEAR(top_left->x, 0, 1e-3);
    EXPECT_NEAR(top_left->y, 0, 1e-3);

    const auto inside = window_to_logical(c.inside, c.window, logical);
    ASSERT_TRUE(inside);
    EXPECT_NEAR(inside->x, c.inside_logical.x, 1e-2);
    EXPECT_NEAR(inside->y, c.inside_logical.y, 1e-2);

    EXPECT_FALSE(window_to_logical(c.band, c.window, logical));
    // The canvas' far edges are exclusive.
    EXPECT_FALSE(window_to_logical({c.x + 1280 * c.scale, c.y}, c.window, logical));
    EXPECT_FALSE(window_to_logical({c.x, c.y + 720 * c.scale}, c.window, logical));

    const Vec2 clamped = window_to_logical_clamped(c.band, c.window, logical);
    EXPECT_GE(clamped.x, 0);
    EXPECT_LE(clamped.x, 1280);
    EXPECT_GE(clamped.y, 0);
    EXPECT_LE(clamped.y, 720);
}

INSTANTIATE_TEST_SUITE_P(
    Phones, WindowShapes,
    testing::Values(
        // Same shape: no bands; the band point lies just off the window.
        WindowCase{"exact", {1280, 720}, 1.0f, 0, 0, {100, 700}, {100, 700}, {-1, 300}},
        // Wide phone: canvas 1920x1080, bands of 240 left and right.
        WindowCase{"wide", {2400, 1080}, 1.5f, 240, 0, {2159, 1079}, {1279.333f, 719.333f}, {239, 540}},
        // Tall phone: canvas 1080x607.5, bands above and below.
        WindowCase{"tall",
                   {1080, 2400},
                   0.84375f,
                   0,
                   896.25f,
                   {1080 - 1, 896.25f + 100},
                   {1278.815f, 118.519f},
                   {540, 896}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewMapping, ClampedMappingKeepsBandPointsOnTheNearestEdge) {
    const PixelSize wide{2400, 1080};
    const Vec2 left = window_to_logical_clamped({10, 540}, wide, logical);
    EXPECT_FLOAT_EQ(left.x, 0);
    EXPECT_FLOAT_EQ(left.y, 360);
    const Vec2 right = window_to_logical_clamped({2399, 0}, wide, logical);
    EXPECT_FLOAT_EQ(right.x, 1280);
    EXPECT_FLOAT_EQ(right.y, 0);
}

TEST(ViewMapping, EmptyWindowMapsNothing) {
    EXPECT_FALSE(window_to_logical({0, 0}, {0, 0}, logical));
    EXPECT_FALSE(window_to_logical({0, 0}, {100, 0}, logical));
}

TEST(ViewMapping, CameraMapsWorldUpToScreenDown) {
    const CameraView camera{{3, -2}, 3.6f, {}};  // 100 logical pixels per unit
    EXPECT_FLOAT_EQ(pixels_per_unit(camera, logical), 100);
    const Vec2 centre = world_to_logical({3, -2}, camera, logical);
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    // One unit right and up is 100 px right and 100 px up the screen.
    const Vec2 up_right = world_to_logical({4, -1}, camera, logical);
    EXPECT_FLOAT_EQ(up_right.x, 740);
    EXPECT_FLOAT_EQ(up_right.y, 260);
    const Vec2 corner = logical_to_world({0, 0}, camera, logical);
    EXPECT_FLOAT_EQ(corner.x, 3 - 6.4f);
    EXPECT_FLOAT_EQ(corner.y, -2 + 3.6f);
    for (Vec2 p : {Vec2{0, 0}, Vec2{1279, 719}, Vec2{12.5f, 600}}) {
        const Vec2 back = world_to_logical(logical_to_world(p, camera, logical), camera, logical);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST(ViewMapping, TallPhoneTapGoesToTheRightWorldPoint) {
    // End to end: a finger on a tall phone through the letterbox and the camera.
    const CameraView camera{{0, 0}, 5, {}};
    const PixelSize tall{1080, 2400};
    const auto p = window_to_logical({1080 * 0.75f, 1200}, tall, logical);
    ASSERT_TRUE(p);
    const Vec2 w = logical_to_world(*p, camera, logical);
    EXPECT_NEAR(w.x, 0.25f * 1280 / 72, 1e-3);  // 72 px per unit; a quarter of the canvas right of centre
    EXPECT_NEAR(w.y, 0, 1e-3);
}

TEST(ViewMapping, DegenerateCameraSizeDoesNotDivideByZero) {
    const CameraView camera{{0, 0}, 0, {}};
    const Vec2 w = logical_to_world({640, 360}, camera, logical);
    EXPECT_TRUE(std::isfinite(w.x));
    EXPECT_TRUE(std::isfinite(w.y));
}

}  // namespace
}  // namespace engine
