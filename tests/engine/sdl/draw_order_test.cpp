/*
 * Checks the order in which a draw list is painted, and a device that takes draw lists without
 * painting them. Small helpers build draws that carry little more than their sorting keys;
 * draw_order turns a list into references of kind and index, and those are compared with the
 * expected sequence. Layer decides first, then order, then depth, then the place in the list.
 * Sorting layers are shared by the whole process, so the test that gives a layer an axis sets a
 * plain list again at its end. The device tests work with real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/draw/render_device.h"
#include "engine/draw/sorting_layers.h"
#include "engine/sdl/rgba_image.h"

namespace engine {
namespace {

// Sets the sorting keys and leaves the other fields at their defaults.
SpriteDraw sprite(int layer, int order, float z) {
    SpriteDraw s;
    s.layer = layer;
    s.order = order;
    s.z = z;
    return s;
}

// The result holds positions in list.sprites in drawing order. A text becomes -1, so one turning
// up in a list of sprites would fail the comparison.
std::vector<int> sprite_indices(const DrawList& list) {
    std::vector<int> out;
    for (const DrawRef& ref : draw_order(list))
        out.push_back(ref.kind == DrawRef::Kind::sprite ? ref.index : -1);
    return out;
}

// For example, z values -1, 5, 2 are drawn as 5, 2, -1, which is {1, 2, 0} by index. With layers
// 0, -1, 2, -1 the two at -1 come first and keep their order: {1, 3, 0, 2}.
TEST(DrawOrder, LayerThenOrderThenFartherFirstThenSubmission) {
    struct Case {
        const char* what;
        std::vector<SpriteDraw> sprites;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"layer beats order and depth", {sprite(1, -100, 100), sprite(0, 100, -100)}, {1, 0}},
        {"order beats depth", {sprite(0, 2, 100), sprite(0, 1, -100)}, {1, 0}},
        {"greater z is drawn first", {sprite(0, 0, -1), sprite(0, 0, 5), sprite(0, 0, 2)}, {1, 2, 0}},
        {"ties keep submission order", {sprite(0, 0, 0), sprite(0, 0, 0), sprite(0, 0, 0)}, {0, 1, 2}},
        {"negative layers sort first",
         {sprite(0, 0, 0), sprite(-1, 0, 0), sprite(2, 0, 0), sprite(-1, 0, 0)},
         {1, 3, 0, 2}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.sprites = c.sprites;
        EXPECT_EQ(sprite_indices(list), c.expected) << c.what;
    }
}

// Adds the pivot, which matters on a layer with a sort axis.
SpriteDraw standing(int layer, float x, float y, float z, int order = 0) {
    SpriteDraw s = sprite(layer, order, z);
    s.x = x;
    s.y = y;
    return s;
}

// Layer 1 sorts like an isometric floor: by pivot y plus z. A tall pot on the tile at (3, 1) and
// the character, both at the standing z of -20, on the cells around it.
TEST(DrawOrder, ALayerWithASortAxisOrdersByWhereThingsStand) {
    // Default is second in the list and so is layer 1. Its axis (0, 1, 1) makes depth 0*x + 1*y +
    // 1*z; Floor, layer 0, gets no axis and sorts by z alone.
    set_sorting_layers({"Floor", "Default"}, {{"Default", {0, 1, 1}}});
    struct Case {
        const char* what;
        std::vector<SpriteDraw> sprites;
        std::vector<int> expected;
    };
    // Depth 1 - 20 = -19. A greater depth is farther away and drawn earlier: at y 1.5 it is -18.5,
    // before the pot, and at y 0.5 it is -19.5, after it.
    const SpriteDraw pot = standing(1, 3, 1, -20);
    // A change of z can outweigh y: 1.5 - 30 = -28.5 comes in front of the pot, and 0.5 - 10 =
    // -9.5 behind it. In the last case y plus z would give 2 and 7 and swap the two, but by z
    // alone 5 is farther than 4, so they stay.
    const Case cases[] = {
        {"behind the pot (higher on screen): drawn before it", {pot, standing(1, 3.5f, 1.5f, -20)}, {1, 0}},
        {"in front of the pot: drawn after it", {standing(1, 3.5f, 0.5f, -20), pot}, {1, 0}},
        {"moved in front by z, though standing behind", {standing(1, 3.5f, 1.5f, -30), pot}, {1, 0}},
        {"moved behind by z, though standing in front", {pot, standing(1, 3.5f, 0.5f, -10)}, {1, 0}},
        {"order still beats depth", {standing(1, 0, -3, -20, 1), standing(1, 0, 3, -20)}, {1, 0}},
        {"same depth keeps submission order", {pot, standing(1, 2, 1, -20)}, {0, 1}},
        {"a layer without an axis ignores y", {standing(0, 0, -3, 5), standing(0, 0, 3, 4)}, {0, 1}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.sprites = c.sprites;
        EXPECT_EQ(sprite_indices(list), c.expected) << c.what;
    }
    // Later tests in this process would otherwise still sort layer 1 by the axis.
    set_sorting_layers({"Default"});
}

// The low text beats sprite 1 by order, 0 against 5, on layer 0. On layer 1 the text and sprite 0
// tie, and the sprite goes first, so the text lands on top of it.
TEST(DrawOrder, TextsSortWithSpritesAndDrawAfterThemOnTies) {
    DrawList list;
    list.sprites = {sprite(1, 0, 0), sprite(0, 5, 0)};
    TextDraw low, tie;
    low.layer = 0;
    low.order = 0;
    tie.layer = 1;
    tie.order = 0;
    list.texts = {tie, low};
    EXPECT_EQ(draw_order(list), (std::vector<DrawRef>{{DrawRef::Kind::text, 1},
                                                      {DrawRef::Kind::sprite, 1},
                                                      {DrawRef::Kind::sprite, 0},
                                                      {DrawRef::Kind::text, 0}}));
}

class NullDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir =
            std::filesystem::temp_directory_path() / ("mindrooms_null_device_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    NullRenderDevice device;
};

TEST_F(NullDeviceTest, LoadsPngSizesAndReusesIds) {
    const std::string path = (dir / "frame.png").string();
    // save_png returns an error text, so an empty one means the file was written.
    ASSERT_EQ(RgbaImage(12, 7, {1, 2, 3, 255}).save_png(path), "");
    const LoadResult first = device.load_texture(path);
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(device.texture_size(first.id), (PixelSize{12, 7}));
    // Loading the same path again gives the id already handed out, not a new one.
    EXPECT_EQ(device.load_texture(path).id, first.id);
    // No texture has this id, and an unknown id gives a default size instead of failing.
    EXPECT_EQ(device.texture_size(first.id + 1), (PixelSize{}));
}

TEST_F(NullDeviceTest, BadTexturesAndFontsGiveErrorsNamingTheFile) {
    const std::string missing = (dir / "missing.png").string();
    const std::string not_png = (dir / "notes.png").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // device reads it. The name ends in .png, so it is the content that must be refused.
    std::ofstream(not_png) << "this is not a picture, just some text long enough";
    for (const std::string& path : {missing, not_png}) {
        const LoadResult r = device.load_texture(path);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    }
    const std::string not_font = (dir / "notes.ttf").string();
    std::ofstream(not_font) << "this is not a font either";
    for (const std::string& path : {(dir / "missing.ttf").string(), not_font}) {
        const LoadResult font = device.load_font(path);
        EXPECT_FALSE(font.ok());
        EXPECT_NE(font.error.find(path), std::string::npos) << font.error;
    }
    // Needs the DejaVu font installed at this path; without it the test fails.
    const LoadResult dejavu = device.load_font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_TRUE(dejavu.ok()) << dejavu.error;
    EXPECT_EQ(device.load_font("").id, default_font);
}

TEST_F(NullDeviceTest, DrawsNothingAndHasNoScreenshot) {
    DrawList list;
    list.sprites.push_back(sprite(0, 0, 0));
    // Drawing counts the frame and keeps the list for inspection, while a screenshot returns false
    // and leaves no file behind.
    device.draw(list);
    EXPECT_EQ(device.frames_drawn(), 1);
    EXPECT_EQ(device.last_list().sprites.size(), 1u);
    EXPECT_FALSE(device.screenshot((dir / "shot.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

}  // namespace
}  // namespace engine
