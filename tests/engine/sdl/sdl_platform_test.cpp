/*
 * Checks the paths the platform code picks on disk: the next screenshot name, and the save folder
 * together with the move of an older nested save. Both tests run a table of cases in a scratch
 * folder under the system's temp directory, with the process id in its name so that parallel runs
 * stay apart. Every case wipes and rebuilds that folder before calling the function. The save test
 * steers the lookup through XDG_DATA_HOME and restores the variable at the end.
 */
#include "engine/sdl/sdl_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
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
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // the path is asked for.
        for (int n : c.existing) std::ofstream(dir / ("screenshot-" + std::to_string(n) + ".png")) << "png";
        EXPECT_EQ(next_screenshot_path(dir), dir / c.expected);
    }
    fs::remove_all(dir);
}

// The save folder is ".../Mindrooms/", not ".../Mindrooms/Mindrooms/" as it once was; a save (with its
// journal) from the old folder moves up so no game is lost, and a save already in the new one wins.
TEST(SaveFolder, OneMindroomsFolderThatTakesTheOldSaveAlong) {
    const fs::path home = fs::temp_directory_path() / ("mindrooms_save_folder_" + std::to_string(::getpid()));
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the text getenv pointed to. Afterwards the old pointer
    // is only compared with null.
    const std::string kept = before ? before : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    auto read = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char* what;
        bool new_save_exists;
        const char* expected_save;
    };
    for (const Case c : {Case{"only the old save", false, "old game"}, Case{"both", true, "new game"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home);
        fs::create_directories(home / "Mindrooms" / "Mindrooms");
        std::ofstream(home / "Mindrooms" / "Mindrooms" / "save.db") << "old game";
        std::ofstream(home / "Mindrooms" / "Mindrooms" / "save.db-journal") << "old journal";
        if (c.new_save_exists) std::ofstream(home / "Mindrooms" / "save.db") << "new game";

        // This call does the moving as well as the lookup, so the files must be in place before
        // it.
        const fs::path folder = sdl_save_folder();
        // Comparing canonical paths ignores a trailing slash and symlinks in the temp path.
        EXPECT_EQ(fs::canonical(folder), fs::canonical(home / "Mindrooms"));
        EXPECT_EQ(read(folder / "save.db"), c.expected_save);
        if (!c.new_save_exists) {
            EXPECT_EQ(read(folder / "save.db-journal"), "old journal");
            EXPECT_FALSE(fs::exists(home / "Mindrooms" / "Mindrooms" / "save.db"));
        } else {
            EXPECT_EQ(read(home / "Mindrooms" / "Mindrooms" / "save.db"), "old game") << "left where it was";
        }
    }
    if (before)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(home);
}

}  // namespace
}  // namespace engine
