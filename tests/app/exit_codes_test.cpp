// The exit codes of the game's command line, run as a player's tools run it: 0 ok, 1 a failed play
// script, 2 bad content, 3 cannot run here (no display), 64 a bad command line. Every failure is told
// in one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ExitCodes : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mindrooms_exit_codes_" + std::to_string(::getpid()));
        fs::create_directories(dir / "broken");
        std::ofstream(dir / "broken" / "settings.json") << "{\"logical_size\": [1280,";
        std::ofstream(dir / "fails.play") << "wait_frames 1\nexpect_log \"a line nobody writes\"\n";
        std::ofstream(dir / "holds.play") << "wait_frames 1\n";
        std::ofstream(dir / "unreadable.play") << "wait_frames 1\nfly_to 3 4\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the fixture game without a display; the exit status, with stderr in `errors`.
    int run(const std::string& arguments) {
        const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                                    std::string(FIXTURE_GAME) + "' " + arguments + " > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        std::ifstream in(dir / "err.txt");
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        std::ifstream out_file(dir / "out.txt");
        std::stringstream out_text;
        out_text << out_file.rdbuf();
        output = out_text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    std::string errors;
    std::string output;
};

TEST_F(ExitCodes, EachWayOfEndingHasItsCodeAndOneMessage) {
    const std::string fixture = std::string("--content '") + FIXTURE_CONTENT + "' ";
    const std::string headless = fixture + "--headless --frames 1 ";
    struct Case {
        std::string arguments;
        int code;
        std::string message;  // a part of the one stderr line; empty: nothing on stderr
    };
    const Case cases[] = {
        {headless, 0, ""},
        {"--help", 0, ""},
        {headless + "--seed 18446744073709551615", 0, ""},
        {headless + "--window 160x90", 0, ""},
        {fixture + "--headless --script holds.play", 0, ""},
        {fixture + "--headless --script fails.play", 1, "fails.play:2"},
        {"--content broken --headless --frames 1", 2, "settings.json"},
        {fixture + "--headless --script unreadable.play", 2, "unreadable.play:2"},
        {fixture, 3, "no display"},
        {headless + "--bogus", 64, "--bogus"},
        {headless + "--window 1280x720junk", 64, "--window"},
        {headless + "--window 99999999999x720", 64, "--window"},
        {headless + "--window 1280x", 64, "--window"},
        {headless + "--window 100x50", 64, "--window"},
        {headless + "--window ' 1280x720'", 64, "--window"},
        {headless + "--seed -1", 64, "--seed"},
        {headless + "--seed 18446744073709551616", 64, "--seed"},
        {headless + "--seed 12abc", 64, "--seed"},
        {headless + "--frames 0", 64, "--frames"},
        {headless + "--lang de", 64, "--lang"},
        {headless + "--script missing.play", 64, "--script"},
        {"--content no-such-folder --headless", 64, "--content"},
        {headless + "--screenshot no-such-folder/shot.png", 64, "no-such-folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(run(c.arguments), c.code) << errors;
        if (c.message.empty()) {
            EXPECT_EQ(errors.find("mindrooms:"), std::string::npos) << errors;
            continue;
        }
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // One message of our own, and no warning saying the same before it.
        std::size_t ours = 0;
        for (std::size_t at = errors.find("mindrooms:"); at != std::string::npos; at = errors.find("mindrooms:", at + 1))
            ++ours;
        EXPECT_EQ(ours, 1u) << errors;
        EXPECT_EQ(errors.find("[warning]"), std::string::npos) << errors;
    }
}

// --stats tells the frame count and a line per frame step at exit, however the game ran.
TEST_F(ExitCodes, StatsAreToldAtTheEnd) {
    const std::string fixture = std::string("--content '") + FIXTURE_CONTENT + "' --stats --headless ";
    struct Case {
        std::string arguments;
        std::string frames;
    };
    const Case cases[] = {
        {fixture + "--frames 30", "30 frames"},
        {fixture + "--script holds.play", "frame statistics: "},
        {fixture + "--script fails.play", "frame statistics: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        run(c.arguments);
        EXPECT_NE(output.find(c.frames), std::string::npos) << output;
        for (const char* row : {"trigger contacts", "frame hooks", "store commit", "drawing submission", "whole frame"})
            EXPECT_NE(output.find(row), std::string::npos) << row << "\n" << output;
    }
}

}  // namespace
