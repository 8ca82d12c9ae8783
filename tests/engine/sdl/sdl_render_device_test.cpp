// Golden pixel checks of the SDL device on the offscreen driver, once on the GPU renderer (Mesa)
// and once in software. Camera: centre (0, 0), ortho size 3.6, so one world unit is 100 pixels and
// world (0, 0) is pixel (640, 360).
#include "engine/sdl/sdl_render_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "pixel_expect.h"

namespace engine {
namespace {

constexpr Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
constexpr Rgba8 black{0, 0, 0, 255};
constexpr Color bg_grey{0.25f, 0.25f, 0.25f, 1};
// The background as it is read back: 0.25 * 255 = 63.75, rounded to 64.
constexpr Rgba8 grey{64, 64, 64, 255};

constexpr int pixel_tolerance = 3;

// The parameter each device test runs with. The name also ends up in test names and in the names
// of files written per renderer.
struct Renderer {
    const char* name;
    bool software;
};

// The source images are written once per suite and shared, while the device and the draw list are
// new for each test. A test fills the list, calls frame() and checks single pixels of the result.
class SdlDeviceTest : public testing::TestWithParam<Renderer> {
protected:
    // The wide window suite inherits this and uses the same static folder. It is run again for
    // that suite, so it has to create everything from nothing after the earlier suite's clean-up.
    static void SetUpTestSuite() {
        log::set_echo(false);
        dir = std::filesystem::temp_directory_path() / ("mindrooms_sdl_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        save("red.png", RgbaImage(10, 10, red));
        save("white.png", RgbaImage(10, 10, white));
        RgbaImage halves(10, 10, red);  // left half red, right half blue
        for (int y = 0; y < 10; ++y)
            for (int x = 5; x < 10; ++x) halves.set(x, y, blue);
        save("halves.png", halves);
        RgbaImage atlas(20, 10, green);  // two frames: green left, blue right
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x) atlas.set(x, y, blue);
        save("atlas.png", atlas);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static void save(const char* name, const RgbaImage& image) {
        // save_png returns an error text, which is empty when the file was written.
        ASSERT_EQ(image.save_png((dir / name).string()), "");
    }

    void SetUp() override {
        SdlRenderOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.software = GetParam().software;
        // Taken from the member, so a derived fixture can choose another size before this runs.
        options.window = window;
        std::string error;
        device = SdlRenderDevice::create(options, &error);
        ASSERT_TRUE(device) << error;
        // Creating a device can fall back to software. Without this check the GPU run could
        // quietly test the software renderer twice.
        ASSERT_EQ(device->is_software(), GetParam().software) << device->renderer_name();
        // The ortho size is half the visible height: 7.2 units over 720 pixels give the 100 pixels
        // per unit used in all the sums below.
        list.camera = {{0, 0}, 3.6f, bg_grey};
    }

    TextureId texture(const char* name) {
        const LoadResult r = device->load_texture((dir / name).string());
        // EXPECT and not ASSERT, because ASSERT returns without a value and works only in void
        // functions.
        EXPECT_TRUE(r.ok()) << r.error;
        return r.id;
    }

    // A 10x10 px frame at 10 px per unit: one world unit square, pivot at its top-left corner.
    SpriteDraw square(const char* tex, float x, float y) {
        SpriteDraw s;
        s.texture = texture(tex);
        // Only the source size and the scale decide the size on screen: 10 px / 10 px per unit = 1
        // unit = 100 screen pixels. Changing src_w alone therefore widens the sprite.
        s.src_w = s.src_h = 10;
        s.pixels_per_unit = 10;
        s.x = x;
        s.y = y;
        return s;
    }

    // Draws the list as it stands now, so a test can change the list and call this again to
    // compare frames.
    RgbaImage frame() {
        device->draw(list);
        return device->read_frame();
    }

    static inline std::filesystem::path dir;
    PixelSize window{1280, 720};
    std::unique_ptr<SdlRenderDevice> device;
    DrawList list;
};

TEST_P(SdlDeviceTest, SpriteCoversItsWorldRectangleInScreenPixels) {
    list.sprites.push_back(square("red.png", 1, 1));  // world [1,2]x[0,1] -> pixels x 740..839, y 260..359
    const RgbaImage img = frame();
    ASSERT_EQ(img.width(), 1280);
    ASSERT_EQ(img.height(), 720);
    // The four corner pixels and one in the middle. World y points up and pixel y down, so the top
    // edge at world y 1 is row 360 - 100 = 260.
    for (auto [x, y] : {std::pair{740, 260}, {839, 260}, {740, 359}, {839, 359}, {790, 310}})
        EXPECT_PIXEL(img, x, y, red);
    // One pixel beyond each side, which catches a rectangle that is off by one or rounded
    // outwards. The last point is the world origin, well away from the square.
    for (auto [x, y] : {std::pair{739, 300}, {840, 300}, {790, 259}, {790, 360}, {640, 360}})
        EXPECT_PIXEL(img, x, y, grey);
}

TEST_P(SdlDeviceTest, PivotScaleRotationAndAtlasRegion) {
    SpriteDraw s = square("atlas.png", 0, 0);
    s.src_x = 10;  // the blue frame
    // Pivots count from the corner of the source region, not of the whole atlas: 5, 5 is the
    // middle of the blue frame although that frame starts at x 10.
    s.pivot_x = 5;
    s.pivot_y = 5;
    s.scale_x = 2;  // 200 x 100 px centred on the pivot
    list.sprites.push_back(s);
    SpriteDraw bar = square("atlas.png", -3, -2);  // the whole atlas, green then blue, pivot at left middle
    bar.src_w = 20;
    bar.pivot_y = 5;
    bar.rotation_degrees = 90;  // counter-clockwise: the bar points up from its pivot
    list.sprites.push_back(bar);
    const RgbaImage img = frame();
    // The stretched frame covers x 540..739 and y 310..409. These two points lie just inside
    // opposite corners, and the next three just outside the left, right and top edges.
    EXPECT_PIXEL(img, 545, 315, blue);
    EXPECT_PIXEL(img, 734, 404, blue);
    EXPECT_PIXEL(img, 535, 360, grey);
    EXPECT_PIXEL(img, 745, 360, grey);
    EXPECT_PIXEL(img, 640, 305, grey);
    // The rotated bar: pivot at pixel (340, 560); it now spans x 290..389 and y 360..559.
    const int bx = 340, by = 560;
    EXPECT_PIXEL(img, bx, by - 5, green);
    EXPECT_PIXEL(img, bx - 45, by - 50, green);
    // The green half reaches 100 pixels up from the pivot, to row 460. Rows 365 and 410 are beyond
    // that and belong to the blue half.
    EXPECT_PIXEL(img, bx, by - 195, blue);
    EXPECT_PIXEL(img, bx + 45, by - 150, blue);
    EXPECT_PIXEL(img, bx + 60, by - 5, grey);  // where the unrotated bar would be
    EXPECT_PIXEL(img, bx, by + 10, grey);
}

TEST_P(SdlDeviceTest, FlipMirrorsAboutThePivot) {
    struct Case {
        bool flip;
        float scale_x;
        Rgba8 left;
    };
    // A flip and a negative scale each mirror the picture, so together they cancel out and red is
    // on the left again.
    for (Case c : {Case{false, 1, red}, Case{true, 1, blue}, Case{false, -1, blue}, Case{true, -1, red}}) {
        list.sprites.clear();
        SpriteDraw s = square("halves.png", 0, 0);  // pivot at the centre: pixels 590..689, 310..409
        s.pivot_x = s.pivot_y = 5;
        s.flip_x = c.flip;
        s.scale_x = c.scale_x;
        list.sprites.push_back(s);
        const RgbaImage img = frame();
        SCOPED_TRACE(testing::Message() << "flip " << c.flip << " scale_x " << c.scale_x);
        EXPECT_PIXEL(img, 600, 360, c.left);
        EXPECT_PIXEL(img, 680, 360, c.left == red ? blue : red);
    }
    // With the pivot on the left edge a flipped sprite extends to the left of it.
    list.sprites.clear();
    // The pivot stays at x 0 here, so the flipped square covers pixels 540..639 instead of
    // 640..739. Its red half was next to the pivot and stays there, which puts blue on the far
    // left.
    SpriteDraw s = square("halves.png", 0, 0);
    s.pivot_y = 5;
    s.flip_x = true;
    list.sprites.push_back(s);
    const RgbaImage img = frame();
    EXPECT_PIXEL(img, 550, 360, blue);
    EXPECT_PIXEL(img, 630, 360, red);
    EXPECT_PIXEL(img, 660, 360, grey);
}

TEST_P(SdlDeviceTest, OverlapsResolveByLayerThenOrderThenDepthThenSubmission) {
    struct Case {
        const char* what;
        int red_layer, red_order;
        float red_z;
        int green_layer, green_order;
        float green_z;
        Rgba8 top;
    };
    // Red is submitted first and would lose a tie, so each of the first three wins comes from the
    // key named. In the first two the weaker keys favour green: layer 1 beats layer 0 despite a
    // lower order and a greater z.
    const Case cases[] = {
        {"higher layer on top", 1, -100, 50, 0, 100, -50, red},
        {"higher order on top", 0, 2, 50, 0, 1, -50, red},
        {"nearer (smaller z) on top", 0, 0, -1, 0, 0, 5, red},
        {"later submission on top", 0, 0, 0, 0, 0, 0, green},
    };
    const TextureId white_tex = texture("white.png");
    for (const Case& c : cases) {
        list.sprites.clear();
        SpriteDraw r = square("red.png", 0, 0);
        r.layer = c.red_layer;
        r.order = c.red_order;
        r.z = c.red_z;
        SpriteDraw g = square("white.png", 0, 0);
        g.texture = white_tex;
        g.color = {0, 1, 0, 1};
        g.layer = c.green_layer;
        g.order = c.green_order;
        g.z = c.green_z;
        list.sprites = {r, g};
        // Both squares cover pixels 640..739 by 360..459, and this is the middle of them.
        EXPECT_PIXEL(frame(), 690, 410, c.top) << c.what;
    }
}

TEST_P(SdlDeviceTest, TintAndAlphaBlendOverTheBackground) {
    struct Case {
        Color tint;
        Rgba8 expected;
    };
    // On white, a tint that removes a channel or an alpha that lets the background through shows
    // directly in the numbers.
    list.camera.background = {1, 1, 1, 1};
    // The tint multiplies the white texture and its alpha then blends. Blue at 0.5 over white
    // gives 0 * 0.5 + 255 * 0.5 = 127.5 in red and green, and 255 in blue. Alpha 0 leaves the
    // background as it was.
    for (Case c : {Case{{1, 0, 0, 1}, red}, Case{{0, 0, 1, 0.5f}, {127, 127, 255, 255}},
                   Case{{0, 0, 0, 0}, white}, Case{{0.5f, 1, 0, 1}, {128, 255, 0, 255}}}) {
        SpriteDraw s = square("white.png", 0, 0);
        s.color = c.tint;
        list.sprites = {s};
        EXPECT_PIXEL(frame(), 650, 370, c.expected)
            << c.tint.r << "," << c.tint.g << "," << c.tint.b << "," << c.tint.a;
    }
}

TEST_P(SdlDeviceTest, MaskedSpritesShowOnlyInsideMasks) {
    // Mask on a far layer: world [0,1]x[0,1] -> pixels 640..739, 260..359. Not drawn itself.
    SpriteDraw mask = square("white.png", 0, 1);
    mask.mask = MaskMode::is_mask;
    // The masked sprite is on layer 0 and is still clipped by this one, so a mask works whatever
    // its own layer is.
    mask.layer = 5;
    // Masked red square 3x3 units around it: pixels 540..839, 160..459.
    SpriteDraw masked = square("red.png", -1, 2);
    masked.scale_x = masked.scale_y = 3;
    masked.mask = MaskMode::visible_inside_mask;
    // Unmasked blue on top of part of it, and an unmasked green far away.
    SpriteDraw over = square("white.png", 0.5f, 0.5f);
    // This square covers pixels 690..789 by 310..409, partly inside the mask and partly outside,
    // and must not be clipped by it.
    over.color = {0, 0, 1, 1};
    over.layer = 1;
    SpriteDraw plain = square("white.png", -5, 3);
    plain.color = {0, 1, 0, 1};
    list.sprites = {mask, masked, over, plain};
    RgbaImage img = frame();
    EXPECT_PIXEL(img, 645, 265, red);  // inside the mask
    EXPECT_PIXEL(img, 680, 300, red);
    EXPECT_PIXEL(img, 600, 300, grey);  // masked sprite, outside the mask
    EXPECT_PIXEL(img, 800, 440, grey);
    EXPECT_PIXEL(img, 720, 340, blue);  // unmasked sprite draws over it
    EXPECT_PIXEL(img, 150, 70, green);

    // Half-transparent masked content blends once, not twice.
    list.sprites[1].color = {1, 0, 0, 0.5f};
    img = frame();
    // Red is 255 * 0.5 + 64 * 0.5 = 159.5 and the other two channels are 64 * 0.5 = 32. Applying
    // the alpha a second time would leave a weaker red.
    EXPECT_PIXEL(img, 645, 265, (Rgba8{160, 32, 32, 255}));

    // No mask at all: masked sprites are not drawn.
    list.sprites.erase(list.sprites.begin());
    img = frame();
    // Without a mask nothing counts as inside, so the sprite vanishes instead of being shown
    // whole.
    EXPECT_PIXEL(img, 645, 265, grey);
    EXPECT_PIXEL(img, 150, 70, green);
}

TEST_P(SdlDeviceTest, MaskedRunsKeepTheirPlaceInTheDrawOrder) {
    SpriteDraw mask = square("white.png", 0, 1);
    mask.mask = MaskMode::is_mask;
    SpriteDraw below = square("white.png", 0, 1);  // layer 0, green
    below.color = {0, 1, 0, 1};
    SpriteDraw masked = square("red.png", 0, 1);  // layer 1, red, half covered by the layer 2 blue
    masked.layer = 1;
    masked.mask = MaskMode::visible_inside_mask;
    SpriteDraw above = square("white.png", 0.5f, 1);
    above.color = {0, 0, 1, 1};
    above.layer = 2;
    // Submitted in an order that disagrees with the layers, so the right picture can only come
    // from sorting.
    list.sprites = {above, masked, mask, below};
    const RgbaImage img = frame();
    // Masked content drawn too early would be hidden by the green square here. Drawn too late, it
    // would cover the blue one at x 720 below.
    EXPECT_PIXEL(img, 660, 300, red);
    EXPECT_PIXEL(img, 720, 300, blue);
}

TEST_P(SdlDeviceTest, CyrillicLabelStaysInsideItsRectangle) {
    struct Case {
        const char* text;
        HAlign h;
        VAlign v;
        bool wrap;
    };
    const Case cases[] = {
        {"Привет", HAlign::center, VAlign::middle, true},
        {"Привет, мир! Hello world, this line is far too long for its box", HAlign::left, VAlign::top, true},
        {"Привет, мир! Hello world, this line is far too long for its box", HAlign::right, VAlign::bottom,
         false},
    };
    list.camera.background = {0, 0, 0, 1};
    for (const Case& c : cases) {
        TextDraw t;
        t.utf8 = c.text;
        t.size = 0.6f;
        // Text is pure green on black, so the green channel alone tells ink from background.
        t.color = {0, 1, 0, 1};
        t.width = 4;   // pixels 440..839
        t.height = 1;  // pixels 310..409
        t.h_align = c.h;
        t.v_align = c.v;
        t.wrap = c.wrap;
        list.texts = {t};
        const RgbaImage img = frame();
        // The extremes start beyond the opposite edges of the frame, so the first ink pixel
        // replaces all four.
        int inside = 0, outside = 0, min_x = 1280, max_x = -1, min_y = 720, max_y = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // Faint smoothed edges of the letters stay below 100 and are not counted as ink.
                if (img.at(x, y).g < 100) continue;
                const bool in = x >= 440 && x < 840 && y >= 310 && y < 410;
                (in ? inside : outside)++;
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                min_y = std::min(min_y, y);
                max_y = std::max(max_y, y);
            }
        SCOPED_TRACE(c.text);
        // Guards the next check: a frame without any text would have no ink outside the rectangle
        // either.
        EXPECT_GT(inside, 200);
        EXPECT_EQ(outside, 0);
        if (c.h == HAlign::left) {
            // Within 20 pixels of the rectangle's left edge at 440. The right-aligned case allows
            // the same distance from 839.
            EXPECT_LT(min_x, 460);
        } else if (c.h == HAlign::right) {
            EXPECT_GT(max_x, 820);
        } else {
            EXPECT_NEAR((min_x + max_x) / 2.0, 640, 12);
        }
        // A 60 px line: capitals start a little below the line's top and descenders end near its bottom.
        if (c.v == VAlign::top) {
            EXPECT_LT(min_y, 330);
        } else if (c.v == VAlign::bottom) {
            EXPECT_GT(max_y, 390);
            // A single 60 px line at the bottom starts at row 350. Ink above row 340 would mean
            // the text had wrapped although wrapping is off.
            EXPECT_GT(min_y, 340);
        } else {
            EXPECT_NEAR((min_y + max_y) / 2.0, 360, 12);
        }
    }
}

// Rows of the frame that hold green ink, as [first, last] runs.
std::vector<std::pair<int, int>> ink_rows(const RgbaImage& img) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < img.height(); ++y) {
        bool ink = false;
        // Stops at the first ink pixel, since one is enough to mark the row.
        for (int x = 0; x < img.width() && !ink; ++x) ink = img.at(x, y).g >= 100;
        if (!ink) continue;
        // A row directly below the last run extends it, and any other row starts a new one. Ink on
        // rows 10, 11, 12 and 20 gives {10, 12} and {20, 20}. An empty frame gives no runs.
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.push_back({y, y});
    }
    return runs;
}

TEST_P(SdlDeviceTest, WrappedTextBreaksIntoLinesThatFitTheWidth) {
    list.camera.background = {0, 0, 0, 1};
    TextDraw t;
    t.utf8 = "Съешь же ещё этих мягких французских булок, да выпей чаю";
    t.size = 0.4f;  // 40 px lines
    t.color = {0, 1, 0, 1};
    t.width = 3;  // pixels 490..789
    // Tall enough for seven 40 px lines, so the height does not hide the wrapped lines counted
    // below.
    t.height = 3;
    t.h_align = HAlign::left;
    t.v_align = VAlign::top;
    list.texts = {t};
    RgbaImage img = frame();
    const auto lines = ink_rows(img);
    EXPECT_GE(lines.size(), 3u) << "one line per run of ink rows";
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y).g >= 100) {
                // ASSERT ends the test at the first stray pixel; EXPECT would report every one of
                // them.
                ASSERT_GE(x, 490) << y;
                ASSERT_LT(x, 790) << y;
            }
    // The same text without wrapping is one line, cut at the rectangle.
    list.texts[0].wrap = false;
    img = frame();
    // The sentence is much wider than 300 pixels, so a single run shows that switching off wrap
    // prevents breaks altogether.
    EXPECT_EQ(ink_rows(img).size(), 1u);
}

TEST_P(SdlDeviceTest, FontsAreReadAtLoadSoDrawingNeverNeedsTheFile) {
    // Each renderer gets a copy under its own name, because the test deletes it and loading goes
    // by path.
    const auto copy = dir / (std::string("font_") + GetParam().name + ".ttf");
    // An empty path asks for the system font, which has to be available before the named one is
    // compared with it.
    const LoadResult system = device->load_font("");
    ASSERT_TRUE(system.ok()) << system.error;
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", copy,
                               std::filesystem::copy_options::overwrite_existing);
    const LoadResult font = device->load_font(copy.string());
    ASSERT_TRUE(font.ok()) << font.error;
    EXPECT_NE(font.id, default_font);
    // Loading the same path again gives back the same id instead of a second font.
    EXPECT_EQ(device->load_font(copy.string()).id, font.id);
    // Removed before the first draw, so all sizes below must come from the font data already in
    // memory.
    std::filesystem::remove(copy);

    list.camera.background = {0, 0, 0, 1};
    TextDraw t;
    t.utf8 = "Жук";
    t.font = font.id;
    t.color = {0, 1, 0, 1};
    t.width = 6;
    t.height = 3;
    // Sizes never drawn before, as after the window is resized.
    for (float size : {0.3f, 0.77f, 1.9f}) {
        t.size = size;
        list.texts = {t};
        const auto lines = ink_rows(frame());
        SCOPED_TRACE(size);
        ASSERT_EQ(lines.size(), 1u);
        // The word has a capital and a descender, so its ink takes up roughly 0.7 of the line
        // height. At size 0.3 the line is 30 pixels and the expected height is 21, give or take
        // 7.5.
        EXPECT_NEAR(lines[0].second - lines[0].first, size * 100 * 0.7f, size * 100 * 0.25f);
    }
}

TEST_P(SdlDeviceTest, TextTexturesAreCachedAndUnusedOnesEvicted) {
    TextDraw t;
    t.utf8 = "Счёт";
    list.texts = {t};
    // The same label drawn five times must share a single cached texture.
    for (int i = 0; i < 5; ++i) device->draw(list);
    EXPECT_EQ(device->cached_text_count(), 1);
    // Typing a phrase letter by letter: every frame a new string.
    std::string typed;
    for (int i = 0; i < 100; ++i) {
        typed += "a";
        list.texts = {t, t};
        list.texts[1].utf8 = typed;
        device->draw(list);
    }
    // 101 different strings have been drawn by now, so staying under 40 is possible only if
    // strings no longer in use are dropped while drawing goes on.
    EXPECT_LT(device->cached_text_count(), 40);
    list.texts.clear();
    // Eviction happens as frames are drawn, so empty frames are needed to age the remaining texts
    // out.
    for (int i = 0; i < 40; ++i) device->draw(list);
    EXPECT_EQ(device->cached_text_count(), 0);
}

TEST_P(SdlDeviceTest, ScreenshotWritesThePixelsOfTheLastFrame) {
    // Must come before the first draw: with no frame to save, the call reports false.
    EXPECT_FALSE(device->screenshot((dir / "none.png").string()));  // no frame yet
    // The first square covers pixels 440..539 by 260..359, red up to x 489 and blue from 490. The
    // points at x 460 and 520 below rely on this.
    list.sprites = {square("halves.png", -2, 1), square("red.png", 3, -1)};
    list.debug.push_back({{{-4, -3}, {4, -3}, {4, 3}}, {1, 1, 0, 1}, true});
    list.overlay_lines = {"frame 16.6 ms", "кадр"};
    TextDraw t;
    t.utf8 = "Привет";
    list.texts = {t};
    const RgbaImage drawn = frame();
    const std::string path = (dir / (std::string("shot_") + GetParam().name + ".png")).string();
    ASSERT_TRUE(device->screenshot(path));
    std::string error;
    const auto loaded = RgbaImage::load_png(path, &error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->width(), drawn.width());
    ASSERT_EQ(loaded->height(), drawn.height());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) differing += !(loaded->at(x, y) == drawn.at(x, y));
    // PNG keeps pixels exactly, so the saved file must match the frame with no tolerance at all,
    // text and overlay included.
    EXPECT_EQ(differing, 0);
    EXPECT_PIXEL(*loaded, 460, 310, red);
    EXPECT_PIXEL(*loaded, 520, 310, blue);
    // The debug outline's bottom edge runs along world y -3 (pixel row 660) from x 240 to 1040.
    auto yellow_near = [&](int x, int y) {
        // A thin line may land one row above or below the computed one, and its colour may be
        // softened, so both get some slack.
        for (int dy = -1; dy <= 1; ++dy)
            if (pixel_test::near(loaded->at(x, y + dy), Rgba8{255, 255, 0, 255}, 40)) return true;
        return false;
    };
    EXPECT_TRUE(yellow_near(300, 660));
    EXPECT_TRUE(yellow_near(1000, 660));
    // Past the line's right end at x 1040, which shows that the helper does not simply accept the
    // background.
    EXPECT_FALSE(yellow_near(1100, 660));
    // The overlay: a dark box in the top-left corner with light lines of text in it.
    EXPECT_LT(loaded->at(8, 8).r, 40);
    // The grey background is 64 and the box is darker still, so red values above 200 in this
    // corner come from the overlay's text.
    int light = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) light += loaded->at(x, y).r > 200;
    EXPECT_GT(light, 50);
    // A folder that does not exist makes the call return false, not throw.
    EXPECT_FALSE(device->screenshot("/nonexistent-dir/shot.png"));
    // The test folder is deleted after the suite. Setting this variable to an existing folder
    // keeps a copy of each renderer's picture to look at.
    if (const char* keep = std::getenv("MINDROOMS_KEEP_SHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / std::filesystem::path(path).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_P(SdlDeviceTest, LoadErrorsNameTheFile) {
    const std::string missing = (dir / "missing.png").string();
    const std::string broken = (dir / "broken.png").string();
    // Exists but cannot be decoded, so the loop covers a failed read and a failed decode. The same
    // file serves as a bad font further down.
    std::ofstream(broken) << "not an image";
    for (const std::string& path : {missing, broken}) {
        const LoadResult r = device->load_texture(path);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    }
    const LoadResult font = device->load_font(broken);
    EXPECT_FALSE(font.ok());
    EXPECT_NE(font.error.find(broken), std::string::npos) << font.error;
    EXPECT_TRUE(device->load_font("").ok());
    const LoadResult red_tex = device->load_texture((dir / "red.png").string());
    EXPECT_EQ(device->texture_size(red_tex.id), (PixelSize{10, 10}));
    // The same path gives the same texture id, which is why the fixture's texture() can be called
    // for each sprite.
    EXPECT_EQ(device->load_texture((dir / "red.png").string()).id, red_tex.id);
}

TEST_P(SdlDeviceTest, AfterTheGpuLosesItsMemoryTheSameFrameIsDrawnAgain) {
    // A mask, a masked sprite, a plain one and a label: every kind of texture the device holds.
    const std::filesystem::path copy = dir / "blue_copy.png";
    // A file of its own, because it is deleted below and the shared images must stay for the other
    // tests.
    save("blue_copy.png", RgbaImage(10, 10, blue));
    SpriteDraw mask = square("white.png", 0, 1);
    mask.mask = MaskMode::is_mask;
    SpriteDraw masked = square("red.png", -1, 2);
    masked.scale_x = masked.scale_y = 3;
    masked.mask = MaskMode::visible_inside_mask;
    list.sprites = {mask, masked, square("blue_copy.png", -5, 3)};
    TextDraw label;
    label.utf8 = "Вера";
    label.x = 2;
    label.y = -2;
    list.texts = {label};
    const RgbaImage before = frame();
    EXPECT_PIXEL(before, 145, 75, blue);

    for (bool textures_lost : {false, true}) {
        SCOPED_TRACE(textures_lost ? "textures lost" : "render targets lost");
        // True means that everything the device held could be restored.
        EXPECT_TRUE(device->recover_lost_graphics(textures_lost));
        const RgbaImage after = frame();
        ASSERT_EQ(after.width(), before.width());
        ASSERT_EQ(after.height(), before.height());
        // Compares every byte, four per pixel, because a recovered device has to draw exactly the
        // same frame and not merely a similar one.
        EXPECT_TRUE(std::equal(
            before.data(), before.data() + std::size_t(before.width() * before.height() * 4), after.data()));
    }

    // An image that cannot be read again stays invisible; the rest of the frame is whole.
    std::filesystem::remove(copy);
    // Drops earlier log lines, so the search below can only find a warning written by this
    // recovery.
    log::clear_capture();
    // The result is false because one image file is gone, yet the device stays usable, as the next
    // frame shows.
    EXPECT_FALSE(device->recover_lost_graphics(true));
    EXPECT_TRUE(log::find("blue_copy.png")) << "the warning names the file";
    const RgbaImage without = frame();
    EXPECT_PIXEL(without, 645, 265, red);  // masked sprite inside its mask
    EXPECT_PIXEL(without, 145, 75, grey);  // where the lost blue square was
}

class SdlDeviceWideWindowTest : public SdlDeviceTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which creates the device from this member.
        window = {2400, 1080};
        SdlDeviceTest::SetUp();
    }
};

TEST_P(SdlDeviceWideWindowTest, WideWindowDrawsTheSameSceneScaledIntoTheCanvas) {
    // The edges 740 and 840 become 1110 and 1260, and rows 260 and 360 become 390 and 540. The
    // points checked lie one or two pixels on either side of them.
    list.sprites.push_back(square("red.png", 1, 1));  // logical 740..839 x 260..359, times 1.5
    const RgbaImage img = frame();
    // The frame read back is the scaled canvas alone, 1280 * 1.5 by 720 * 1.5, without the bands
    // beside it.
    ASSERT_EQ(img.width(), 1920);
    ASSERT_EQ(img.height(), 1080);
    EXPECT_PIXEL(img, 1111, 391, red);
    EXPECT_PIXEL(img, 1258, 538, red);
    EXPECT_PIXEL(img, 1108, 450, grey);
    EXPECT_PIXEL(img, 1262, 450, grey);
}

const Renderer renderers[] = {{"gpu", false}, {"software", true}};
// GoogleTest puts this into the test name, so renderer names may contain only letters, digits and
// underscores.
const auto renderer_name = [](const testing::TestParamInfo<Renderer>& info) {
    return std::string(info.param.name);
};
INSTANTIATE_TEST_SUITE_P(Offscreen, SdlDeviceTest, testing::ValuesIn(renderers), renderer_name);
// The derived fixture is a suite of its own and needs its own instantiation. Only the tests
// written for it run here, not those of the base fixture.
INSTANTIATE_TEST_SUITE_P(Offscreen, SdlDeviceWideWindowTest, testing::ValuesIn(renderers), renderer_name);

TEST(SdlDeviceFallback, UnavailableGpuRendererFallsBackToSoftwareAndStillDraws) {
    log::set_echo(false);
    log::clear_capture();
    SdlRenderOptions options;
    options.offscreen = true;
    options.vsync = false;
    // A driver name SDL cannot match, which makes the first attempt to create a renderer fail on
    // any machine.
    options.driver = "no-such-gpu";
    std::string error;
    auto device = SdlRenderDevice::create(options, &error);
    ASSERT_TRUE(device) << error;
    // The fallback counts as success for the caller, so the flag and the log line are the only
    // signs of it.
    EXPECT_TRUE(device->is_software());
    EXPECT_TRUE(log::find("drawing in software"));
    const auto path = std::filesystem::temp_directory_path() /
                      ("mindrooms_fallback_" + std::to_string(::getpid()) + ".png");
    // Uses a file of its own, since this test runs outside the fixture and cannot count on that
    // folder.
    ASSERT_EQ(RgbaImage(10, 10, red).save_png(path.string()), "");
    SpriteDraw s;
    s.texture = device->load_texture(path.string()).id;
    s.src_w = s.src_h = 10;
    s.pixels_per_unit = 10;
    DrawList list;
    list.camera = {{0, 0}, 3.6f, {0, 0, 0, 1}};
    list.sprites = {s};
    device->draw(list);
    const RgbaImage img = device->read_frame();
    std::filesystem::remove(path);
    // Checked first because the pixel checks below need an image that has pixels.
    ASSERT_FALSE(img.empty());
    EXPECT_PIXEL(img, 645, 365, red);
    // Just left of the square's edge at x 640, so the background was cleared and the sprite did
    // not spill over.
    EXPECT_PIXEL(img, 635, 365, black);
}

}  // namespace
}  // namespace engine
