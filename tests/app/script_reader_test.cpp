// Reading play scripts: words, quotes, sets, comments, includes, and the messages for lines that
// cannot be read or would run nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/play/script_reader.h"
#include "app/play/verbs.h"

namespace {

namespace fs = std::filesystem;

// Parses play scripts without running them and checks the steps, or the one error, that come back.
// Plain texts are parsed from memory under a made-up file name, while includes and odd file types
// need real files in a temporary folder. A script that is refused has an error and no steps, so no
// part of it can run. The last tests hold the table of steps against the README and against
// itself. This helper keeps only the text of each word, so whether a word was quoted has to be
// checked on the step.
std::vector<std::string> texts(const mindrooms::ScriptStep& step) {
    std::vector<std::string> out;
    for (const auto& w : step.words) out.push_back(w.text);
    return out;
}

TEST(ScriptReader, ReadsStepsQuotesSetsAndComments) {
    mindrooms::ParsedScript s = mindrooms::parse_play_script(
        "\xEF\xBB\xBF# a comment after a byte-order mark\n"
        "\n"
        "tap Day_1/Room/Bed   # tap the bed\n"
        "wait_log \"PosInMap обновлён и равен \" 5\r\n"
        "expect_store Day in {\"Day 1\", Day_2, [1, 2]}\n"
        "note \"say \\\"hi\\\"\"\n"
        "expect_store key \"<\"\n",
        "walk.play");
    // These two checks stop the test, because the lines below index steps 0 to 4.
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.steps.size(), 5u);
    EXPECT_EQ(s.steps[0].where(), "walk.play:3");
    EXPECT_EQ(s.steps[0].verb, "tap");
    EXPECT_EQ(texts(s.steps[0]), (std::vector<std::string>{"Day_1/Room/Bed"}));
    EXPECT_EQ(texts(s.steps[1]), (std::vector<std::string>{"PosInMap обновлён и равен ", "5"}));
    // A set stays one word from { to }, with its spaces, inner quotes and nested brackets
    // untouched.
    EXPECT_EQ(texts(s.steps[2]), (std::vector<std::string>{"Day", "in", "{\"Day 1\", Day_2, [1, 2]}"}));
    EXPECT_EQ(texts(s.steps[3]), (std::vector<std::string>{"say \"hi\""}));
    // Without the quotes, < would be an operator with no value after it, and the line would be
    // refused.
    EXPECT_TRUE(s.steps[4].words[1].quoted) << "a quoted word is never an operator";
}

TEST(ScriptReader, LinesThatCannotBeReadOrWouldRunNothingNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Arguments are checked while parsing, so a bad wait is found before the game starts. Waits
    // stop at 3600 seconds or 216000 frames, which is the same hour at 60 frames a second. 3e9
    // frames is more than a 32-bit int can hold, so the range has to be tested before the value is
    // narrowed. The largest seed is 2^64-1 = 18446744073709551615, and the text one above it is
    // refused. A quoted "tap" is no step name.
    const Case cases[] = {
        {"tap A\nfly away\n", "s.play:2: unknown step \"fly\""},
        {"\"tap\" A\n", "s.play:1: unknown step \"tap\""},
        {"tap\n", "s.play:1: \"tap\" takes 1 arguments: tap OBJECT"},
        {"wait 1 2\n", "s.play:1: \"wait\" takes 1 arguments: wait SECONDS"},
        {"release 1 2 3\n", "s.play:1: \"release\" takes 0 to 2 arguments: release [OBJECT | X Y]"},
        {"note \"open\n", "s.play:1: a quote is not closed"},
        {"expect_store k in {a, b\n", "s.play:1: a set is not closed with }"},
        {"tap_at 1 up\n", "s.play:1: tap_at 1 up: expected two numbers; saw \"up\""},
        // Waits that would run no frame, or forever, are refused before anything runs.
        {"wait 1e9\n", "s.play:1: wait 1e9: expected at most 3600 seconds; saw 1e9"},
        {"wait inf\n", "s.play:1: wait inf: expected a number of seconds; saw \"inf\""},
        {"wait nan\n", "s.play:1: wait nan: expected a number of seconds; saw \"nan\""},
        {"wait 0\n", "s.play:1: wait 0: expected a positive number of seconds; saw 0"},
        {"wait -1\n", "s.play:1: wait -1: expected a positive number of seconds; saw -1"},
        {"wait 2s\n", "s.play:1: wait 2s: expected a number of seconds; saw \"2s\""},
        {"wait_frames 1e12\n", "s.play:1: wait_frames 1e12: expected a whole number of frames from 1 to 216000"},
        {"wait_frames 3e9\n", "s.play:1: wait_frames 3e9: expected a whole number of frames from 1 to 216000"},
        {"wait_frames 1.5\n", "s.play:1: wait_frames 1.5: expected a whole number of frames; saw \"1.5\""},
        {"wait_frames 0\n", "s.play:1: wait_frames 0: expected a whole number of frames from 1 to 216000"},
        {"wait_log \"x\" inf\n", "s.play:1: wait_log \"x\" inf: expected a number of seconds"},
        {"wait_until Character isActive true 1e9\n", "s.play:1: wait_until Character isActive true 1e9: "
                                                     "expected at most 3600 seconds"},
        {"walk_to A nan\n", "s.play:1: walk_to A nan: expected a number of seconds"},
        // Expectations: an operator needs a value, in needs a set, and nothing may follow.
        {"expect_store k <\n", "s.play:1: expect_store k <: expected a value after <"},
        {"expect_store k in 3\n", "s.play:1: expect_store k in 3: expected a set {a, b} after in; saw \"3\""},
        {"expect_store k 1 2\n", "s.play:1: expect_store k 1 2: expected nothing after 1; saw \"2\""},
        {"wait_until C f < 1 2 3\n", "s.play:1: \"wait_until\" takes 3 to 5 arguments"},
        {"expect_count name:A many\n", "s.play:1: expect_count name:A many: expected a count; saw \"many\""},
        {"expect_position A 1 1 -0.5\n", "s.play:1: expect_position A 1 1 -0.5: expected a tolerance of 0 or more"},
        {"force_random 0.5 x\n", "s.play:1: force_random 0.5 x: expected numbers; saw \"x\""},
        {"seed -1\n", "s.play:1: seed -1: expected a whole number from 0 to 2^64-1; saw -1"},
        {"seed 18446744073709551616\n", "s.play:1: seed 18446744073709551616: expected a whole number"},
        {"language de\n", "s.play:1: language de: expected ru or en; saw \"de\""},
    };
    for (const Case& c : cases) {
        mindrooms::ParsedScript s = mindrooms::parse_play_script(c.text, "s.play");
        EXPECT_EQ(s.error.substr(0, std::string(c.message).size()), c.message) << c.text << "\n" << s.error;
        // In the first case "tap A" is a good line, yet it is dropped as well, because one bad
        // line refuses the whole script.
        EXPECT_TRUE(s.steps.empty()) << c.text;
    }
}

// Scripts in a temporary folder, removed afterwards.
class ScriptFiles : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mindrooms-scripts-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so each test starts with
        // an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir / "shared");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a script is loaded. Writing the same name again replaces the old text.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    fs::path dir;
};

TEST_F(ScriptFiles, IncludesReadRelativeToTheIncludingScript) {
    // opening.play names more.play without a folder, and it is found in shared/ because the path
    // counts from the script that includes it, not from main.play.
    write("shared/opening.play", "wait_frames 1\ninclude more.play\n");
    write("shared/more.play", "note \"more\"\n");
    write("main.play", "note \"first\"\ninclude shared/opening.play\nnote \"last\"\n");
    mindrooms::ParsedScript s = mindrooms::load_play_script(dir / "main.play");
    ASSERT_TRUE(s.error.empty()) << s.error;
    std::vector<std::string> where;
    // Steps keep the file and line they were read from. main.play:2 is not in the list, because
    // the steps of the included files stand in its place. Only the file name is compared, since
    // the folder changes with the process id.
    for (const auto& step : s.steps) where.push_back(fs::path(step.file).filename().string() + ":" + std::to_string(step.line));
    EXPECT_EQ(where, (std::vector<std::string>{"main.play:1", "opening.play:1", "more.play:1", "main.play:3"}));
}

TEST_F(ScriptFiles, AnIncludeThatCannotBeReadNamesBothFiles) {
    struct Case {
        const char* main;
        const char* other;  // shared/other.play
        const char* message;
    };
    // The cases are an error inside the included file, an include that does not exist, and two
    // scripts that include each other. The last one must end in a message instead of reading
    // forever.
    const Case cases[] = {
        {"include shared/other.play\n", "wait_frames 1\nfly\n", "main.play:1: include shared/other.play: "},
        {"include missing.play\n", "", "main.play:1: include missing.play: "},
        {"include shared/other.play\n", "include ../main.play\n", "main.play:1: include shared/other.play: "},
    };
    // Entry i belongs to case i, so the two arrays must keep the same order and length. Start and
    // end of a message are searched for separately, because the temporary folder's path can stand
    // between them.
    const char* tails[] = {"other.play:2: unknown step \"fly\"", "missing.play: cannot read the play script",
                           "includes itself"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        write("main.play", cases[i].main);
        write("shared/other.play", cases[i].other);
        mindrooms::ParsedScript s = mindrooms::load_play_script(dir / "main.play");
        EXPECT_NE(s.error.find(cases[i].message), std::string::npos) << s.error;
        EXPECT_NE(s.error.find(tails[i]), std::string::npos) << s.error;
        // In the first case the included file begins with a good wait_frames 1, and that step must
        // not be kept either.
        EXPECT_TRUE(s.steps.empty());
    }
}

TEST_F(ScriptFiles, OnlyRegularFilesAreRead) {
    // A FIFO would block the reader until someone writes to it, forever in CI.
    const fs::path fifo = dir / "pipe.play";
    // If the FIFO could not be made, the load below would report a missing file instead, so the
    // test stops here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(mindrooms::load_play_script(fifo).error,
              fifo.string() + ": not a regular file, cannot read it as a play script");
    EXPECT_EQ(mindrooms::load_play_script(dir).error,
              dir.string() + ": not a regular file, cannot read it as a play script");
    // A path where nothing exists has its own message, apart from the one for a path that is there
    // but is no regular file.
    EXPECT_EQ(mindrooms::load_play_script(dir / "none.play").error,
              (dir / "none.play").string() + ": cannot read the play script");
}

// The README lists the steps from the table; a new step without its README line fails here.
TEST(ScriptSteps, TheReadmeListsEveryStepAsTheTableHasIt) {
    std::ifstream in(README_FILE);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string begin = "<!-- play steps: mindrooms --list-steps -->\n\n";
    const std::size_t from = readme.find(begin);
    // Both markers must be found before the text is cut, since npos would make the positions below
    // meaningless.
    ASSERT_NE(from, std::string::npos) << "the README lost its list of play-script steps";
    // The search starts at the opening marker, so an end marker further up is ignored. The newline
    // before the end marker belongs to the marker and not to the compared text.
    const std::size_t to = readme.find("\n<!-- end of play steps -->", from);
    ASSERT_NE(to, std::string::npos);
    // The compared text runs from the end of the opening marker to the start of the closing one
    // and must equal verbs_help() character for character, blank lines included.
    EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), mindrooms::verbs_help())
        << "paste the output of `mindrooms --list-steps` into the README";
}

TEST(ScriptSteps, EveryStepHasAHandlerAHelpLineAndSaneCounts) {
    for (const mindrooms::Verb& v : mindrooms::verbs()) {
        EXPECT_NE(v.run, nullptr) << v.name;
        EXPECT_FALSE(v.help.empty()) << v.name;
        EXPECT_LE(v.min_args, v.max_args) << v.name;
        // This compares addresses, so v must be a reference into the table and not a copy. If two
        // rows share a name, the lookup returns just one of them and the check fails for the
        // other.
        EXPECT_EQ(mindrooms::find_verb(v.name), &v) << v.name << " is in the table twice";
    }
}

}  // namespace
