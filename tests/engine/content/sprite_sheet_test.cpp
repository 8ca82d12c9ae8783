// Sprite sheets in the hash and array export forms: rectangles, durations, pivots, tags, textures.
#include <gtest/gtest.h>

#include "content_folder.h"
#include "engine/content/assets.h"
#include "engine/content/content.h"
#include "engine/draw/render_device.h"
#include "engine/core/scene.h"
#include "engine/content/sprite_sheet.h"
#include "test_classes.h"

namespace engine::content_test {
namespace {

// Hash form: a slice pivot, a normalised per-frame pivot, and a frame with neither.
const char* const hash_sheet = R"({
  "frames": {
    "wood_0": {"frame": {"x": 2, "y": 4, "w": 100, "h": 114}, "rotated": false, "trimmed": false, "duration": 70},
    "wood_1": {"frame": {"x": 104, "y": 4, "w": 50, "h": 40}, "pivot": {"x": 0.25, "y": 1}},
    "wood_2": {"frame": {"x": 0, "y": 120, "w": 30, "h": 10}}
  },
  "meta": {
    "image": "tiles.png", "size": {"w": 200, "h": 200}, "pixelsPerUnit": 50,
    "frameTags": [{"name": "burn", "from": 1, "to": 2, "direction": "forward"}],
    "slices": [
      {"name": "wood_0", "keys": [{"frame": 0, "bounds": {"x": 10, "y": 20, "w": 80, "h": 90},
                                   "pivot": {"x": 40, "y": 85}}]},
      {"name": "door_area", "keys": [{"frame": 0, "bounds": {"x": 0, "y": 0, "w": 5, "h": 5}}]}
    ]
  }
})";

// Array form, as tools write it with file names; no pixelsPerUnit.
const char* const array_sheet = R"({
  "frames": [
    {"filename": "step_0.png", "frame": {"x": 0, "y": 0, "w": 8, "h": 16}, "duration": 100},
    {"filename": "step_1", "frame": {"x": 8, "y": 0, "w": 8, "h": 16}, "duration": 250}
  ],
  "meta": {"image": "hero.png", "size": {"w": 16, "h": 16},
           "slices": [{"name": "step_1", "keys": [{"frame": 1, "bounds": {"x": 1, "y": 2, "w": 4, "h": 4},
                                                   "pivot": {"x": 3, "y": 14}}]}]}
})";

// Stands in for the graphics device and writes down the paths it is asked to load, so a test can
// count the loads.
class FakeRender : public RenderDevice {
public:
    std::vector<std::string> textures;
    std::vector<std::string> fonts;
    LoadResult load_texture(const std::string& path) override {
        textures.push_back(path);
        // The path is pushed before the size is read, so the ids run 7, 8 and on. A second load of
        // the same image would therefore show both as a longer list and as a different id.
        return {static_cast<int>(textures.size()) + 6, ""};
    }
    LoadResult load_font(const std::string& path) override {
        fonts.push_back(path);
        return {1, ""};
    }
    PixelSize texture_size(TextureId) const override { return {256, 256}; }
    void draw(const DrawList&) override {}
    bool screenshot(const std::string&) override { return false; }
    PixelSize logical_size() const override { return {1280, 720}; }
};

class SpriteSheets : public testing::Test {
protected:
    void SetUp() override {
        register_test_classes();
        // The .png files hold just the text "png"; FakeRender notes a path without opening the
        // file, so no real picture is needed.
        folder.write_all({{"sprites/tiles.json", hash_sheet},
                          {"sprites/tiles.png", "png"},
                          {"sprites/hero.json", array_sheet},
                          {"sprites/hero.png", "png"},
                          {"scene.json", R"({"objects": []})"}});
    }
    ContentFolder folder;
    Scene scene;
};

TEST_F(SpriteSheets, HashFormWithSlicePivotsNormalisedPivotsAndCentres) {
    SpriteSheet sheet = SpriteSheet::read(folder.path() / "sprites/tiles.json", "tiles.json", folder.path());
    EXPECT_EQ(sheet.name, "tiles");
    EXPECT_EQ(sheet.image, folder.path() / "sprites/tiles.png");
    // An assertion, because the lines below index into frames. The slice "door_area" matches no
    // frame and must not add a fourth one.
    ASSERT_EQ(sheet.frames.size(), 3u);
    const Sprite& slice = sheet.frames[0];
    // The sheet's name goes in front of the frame's key, so frames of different sheets can share a
    // key.
    EXPECT_EQ(slice.name, "tiles:wood_0");
    EXPECT_EQ((std::vector<int>{slice.x, slice.y, slice.w, slice.h}), (std::vector<int>{2, 4, 100, 114}));
    // 10 + 40 = 50 across and 20 + 85 = 105 down. The frame's own place in the image, (2, 4), is
    // not added: a pivot counts pixels from the frame's corner.
    EXPECT_FLOAT_EQ(slice.pivot_x, 50) << "slice bounds.x + pivot.x";
    EXPECT_FLOAT_EQ(slice.pivot_y, 105) << "slice bounds.y + pivot.y";
    // The file counts in thousandths of a second and the sprite in seconds, so 70 becomes 0.07.
    EXPECT_FLOAT_EQ(slice.duration, 0.07f);
    EXPECT_FLOAT_EQ(slice.pixels_per_unit, 50);
    // 0.25 * 50 = 12.5 across and 1 * 40 = 40 down.
    EXPECT_FLOAT_EQ(sheet.frames[1].pivot_x, 12.5f) << "normalised pivot times the frame size";
    EXPECT_FLOAT_EQ(sheet.frames[1].pivot_y, 40);
    EXPECT_FLOAT_EQ(sheet.frames[2].pivot_x, 15) << "no pivot: the centre";
    EXPECT_FLOAT_EQ(sheet.frames[2].pivot_y, 5);
    // Both ends of a tag's range belong to it: from 1 to 2 gives two frames, counted from zero.
    EXPECT_EQ(sheet.tags.at("tiles:burn"), (std::vector<std::string>{"tiles:wood_1", "tiles:wood_2"}));
}

TEST_F(SpriteSheets, ArrayFormNamesFramesByFileNameWithoutExtension) {
    SpriteSheet sheet = SpriteSheet::read(folder.path() / "sprites/hero.json", "hero.json", folder.path());
    // "step_0.png" loses its extension and "step_1" has none to lose, so both spellings end in the
    // same kind of name.
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frames[0].name, "hero:step_0");
    EXPECT_EQ(sheet.frames[1].name, "hero:step_1");
    EXPECT_FLOAT_EQ(sheet.frames[0].pixels_per_unit, 100) << "the default";
    // No slice is named after this frame, so the centre is used: 8 / 2 = 4 and 16 / 2 = 8.
    EXPECT_FLOAT_EQ(sheet.frames[0].pivot_x, 4);
    EXPECT_FLOAT_EQ(sheet.frames[0].pivot_y, 8);
    // The slice finds its frame by the shortened name: 1 + 3 = 4 and 2 + 14 = 16. The centre would
    // also give x = 4, so it is the y that shows the slice was used.
    EXPECT_FLOAT_EQ(sheet.frames[1].pivot_x, 4);
    EXPECT_FLOAT_EQ(sheet.frames[1].pivot_y, 16);
    EXPECT_FLOAT_EQ(sheet.frames[1].duration, 0.25f);
}

TEST_F(SpriteSheets, ContentRegistersSpritesAndLoadsEachImageOnceIntoTheDevice) {
    FakeRender render;
    Content content = Content::load(folder.path(), &render, nullptr, &scene);
    // Five frames share two images, so a load per frame would show up here as five.
    ASSERT_EQ(render.textures.size(), 2u);
    const Sprite* wood = assets().sprite("tiles:wood_0");
    const Sprite* step = assets().sprite("hero:step_1");
    ASSERT_NE(wood, nullptr);
    ASSERT_NE(step, nullptr);
    EXPECT_NE(wood->texture, step->texture);
    EXPECT_EQ(assets().sprite("tiles:wood_2")->texture, wood->texture);
    EXPECT_EQ(wood->image_path, (folder.path() / "sprites/tiles.png").string());
    ASSERT_NE(content.frame_tag("tiles:burn"), nullptr);
    EXPECT_EQ(content.frame_tag("tiles:burn")->size(), 2u);
    EXPECT_TRUE(render.fonts.empty()) << "no font named: the device keeps its own default";

    Content::load(folder.path(), nullptr, nullptr, &scene);
    // The sprite is looked up again by name. The first load had given it a real id, so -1 shows
    // that the second load registered it anew.
    EXPECT_EQ(assets().sprite("tiles:wood_0")->texture, -1) << "without a device no texture id";
}

}  // namespace
}  // namespace engine::content_test
