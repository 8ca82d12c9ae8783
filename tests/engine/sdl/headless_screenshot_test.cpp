// The game's command line writing screenshots with no display at all: the fixture game is run as a
// player's tools would run it, with DISPLAY and WAYLAND_DISPLAY unset, and its PNG is checked.
// Fixture camera: centre (0, 0), ortho size 5 on a 1280x720 canvas, so 72 px per unit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sdl/rgba_image.h"
#include "pixel_expect.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int pixel_tolerance = 6;

constexpr Rgba8 background{0x20, 0x24, 0x2c, 255};
constexpr Rgba8 button_blue{0x4a, 0x90, 0xd9, 255};

class HeadlessScreenshot : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mindrooms_headless_shot_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the fixture game headless; the exit status.
    int run(const fs::path& content, const std::string& arguments) {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(FIXTURE_GAME) +
                                    "' --headless --content '" + content.string() + "' " + arguments +
                                    " > '" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() const {
        std::ifstream in(dir / "out.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    RgbaImage load(const fs::path& png) {
        std::string error;
        auto image = RgbaImage::load_png(png.string(), &error);
        EXPECT_TRUE(image) << error << "\n" << output();
        return image ? *image : RgbaImage();
    }

    fs::path dir;
};

TEST_F(HeadlessScreenshot, WritesFrameNOfTheFixtureScene) {
    struct Case {
        int frames;
        int walker_x;  // the walker starts at x -3 and walks 2 units a second
    };
    for (const Case c : {Case{1, 426}, Case{30, 496}}) {
        SCOPED_TRACE(c.frames);
        const fs::path shot = dir / ("frame" + std::to_string(c.frames) + ".png");
        ASSERT_EQ(
            run(FIXTURE_CONTENT, "--screenshot '" + shot.string() + "' --frames " + std::to_string(c.frames)),
            0)
            << output();
        const RgbaImage img = load(shot);
        ASSERT_EQ(img.width(), 1280);
        ASSERT_EQ(img.height(), 720);
        EXPECT_PIXEL(img, 5, 5, background);
        EXPECT_PIXEL(img, 424, 216, button_blue);  // the button's square, world (-3, 2)
        EXPECT_PIXEL(img, 390, 182, button_blue);
        EXPECT_PIXEL(img, 385, 216, background);
        // The walker's bright dot is where it has walked to by that frame, and nowhere else.
        EXPECT_GT(img.at(c.walker_x, 504).r, 200);
        EXPECT_PIXEL(img, c.walker_x == 426 ? 496 : 426, 504, background);
        // The Cyrillic label: light ink inside its 6 x 0.8 unit rectangle around world (0, 3.5), none
        // just outside it.
        int ink_inside = 0, ink_outside = 0;
        for (int y = 60; y < 160; ++y)
            for (int x = 400; x < 880; ++x) {
                if (img.at(x, y).r < 150) continue;
                (x >= 424 && x < 856 && y >= 79 && y < 137 ? ink_inside : ink_outside)++;
            }
        EXPECT_GT(ink_inside, 300);
        EXPECT_EQ(ink_outside, 0);
    }
}

TEST_F(HeadlessScreenshot, TheCanvasShapeComesFromTheContent) {
    // A 4:3 canvas in the default 16:9 window: the picture is the letterboxed canvas, 960x720.
    const fs::path content = dir / "content";
    fs::copy(FIXTURE_CONTENT, content, fs::copy_options::recursive);
    std::ofstream(content / "settings.json", std::ios::trunc)
        << R"({"sorting_layers": ["Default", "Mental", "UI"], "logical_size": [960, 720]})";
    const fs::path shot = dir / "four_by_three.png";
    ASSERT_EQ(run(content, "--screenshot '" + shot.string() + "' --frames 2"), 0) << output();
    const RgbaImage img = load(shot);
    ASSERT_EQ(img.width(), 960);
    ASSERT_EQ(img.height(), 720);
    // Still 72 px per unit, with world (0, 0) at the canvas centre (480, 360).
    EXPECT_PIXEL(img, 264, 216, button_blue);
    EXPECT_PIXEL(img, 222, 216, background);
}

TEST_F(HeadlessScreenshot, ThePlayScriptStepWritesItsFile) {
    const fs::path script = dir / "shoot.play";
    const fs::path shot = dir / "from_script.png";
    std::ofstream(script) << "wait_frames 3\nscreenshot " << shot.string() << "\n";
    ASSERT_EQ(run(FIXTURE_CONTENT, "--script '" + script.string() + "'"), 0) << output();
    const RgbaImage img = load(shot);
    ASSERT_EQ(img.width(), 1280);
    EXPECT_PIXEL(img, 424, 216, button_blue);
}

// The folder exists, so the command line is fine; the file itself cannot be written (a folder is in
// the way), which fails the run with "cannot run" (a missing folder is refused as a bad command line).
TEST_F(HeadlessScreenshot, AnUnwritableFileFailsTheRun) {
    fs::create_directories(dir / "shot.png");
    const std::string shot = (dir / "shot.png").string();
    EXPECT_EQ(run(FIXTURE_CONTENT, "--screenshot '" + shot + "' --frames 1"), 3) << output();
    EXPECT_NE(output().find(shot), std::string::npos) << output();
}

}  // namespace
}  // namespace engine
