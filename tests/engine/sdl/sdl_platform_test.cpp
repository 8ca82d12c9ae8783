#include "engine/sdl/sdl_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotPath, TakesTheFirstFreeNumberSoEarlierShotsAreKept) {
    struct Case {
        const char* what;
        std::vector<int> existing;
        const char* expected;
    };
    const Case cases[] = {
        {"empty folder", {}, "screenshot-1.png"},
        {"two from an earlier run", {1, 2}, "screenshot-3.png"},
        {"a gap left by a deleted shot", {1, 3}, "screenshot-2.png"},
    };
    const fs::path dir = fs::temp_directory_path() / ("mindrooms_shot_path_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int n : c.existing) std::ofstream(dir / ("screenshot-" + std::to_string(n) + ".png")) << "png";
        EXPECT_EQ(next_screenshot_path(dir), dir / c.expected);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
