// Reading play scripts: steps, quoting, comments, and the messages for lines that cannot be read.
#include <gtest/gtest.h>

#include "app/play_script.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/context.h"
#include "engine/services/key_value_store.h"
#include "engine/core/log.h"
#include "engine/reflect/registry.h"
#include "fixture_classes.h"

namespace {

// Checks both what is kept and what is dropped: comments and blank lines give no step, and quoted
// text stays one argument.
TEST(PlayScript, ReadsStepsQuotesAndComments) {
    mindrooms::ParsedScript s = mindrooms::parse_play_script(
        "# a comment\n"
        "\n"
        "tap Day_1/Room/Bed   # tap the bed\n"
        "wait_log \"PosInMap обновлён и равен \" 5\r\n"
        "expect_field tag:Player Character HP 10\n"
        "note \"say \\\"hi\\\"\"\n",
        "walk.play");
    ASSERT_TRUE(s.error.empty()) << s.error;
    // Six lines give four steps, as the comment line and the blank line are skipped.
    ASSERT_EQ(s.steps.size(), 4u);
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[0].verb, "tap");
    EXPECT_EQ(s.steps[0].args, (std::vector<std::string>{"Day_1/Room/Bed"}));
    // The space before the closing quote is kept, while the carriage return of the "\r\n" ending
    // does not stick to the "5".
    EXPECT_EQ(s.steps[1].args, (std::vector<std::string>{"PosInMap обновлён и равен ", "5"}));
    // The four are "tag:Player", "Character", "HP" and "10"; the verb is not among the arguments.
    EXPECT_EQ(s.steps[2].args.size(), 4u);
    // A backslash before a quote inside quotes makes it part of the text instead of ending it.
    EXPECT_EQ(s.steps[3].args, (std::vector<std::string>{"say \"hi\""}));
}

TEST(PlayScript, LinesThatCannotBeReadNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Covers an unknown verb, too few and too many arguments for a fixed count, too many for a
    // range, and an open quote. The first case has a good line before the bad one, which shows
    // that the number belongs to the bad line.
    const Case cases[] = {
        {"tap A\nfly away\n", "s.play:2: unknown step \"fly\""},
        {"tap\n", "s.play:1: \"tap\" takes 1 arguments"},
        {"wait 1 2\n", "s.play:1: \"wait\" takes 1 arguments"},
        {"release 1 2 3\n", "s.play:1: \"release\" takes 0 to 2 arguments"},
        {"note \"open\n", "s.play:1: a quote is not closed"},
    };
    for (const Case& c : cases) {
        mindrooms::ParsedScript s = mindrooms::parse_play_script(c.text, "s.play");
        // The whole message is compared, so a change of wording in the parser has to be made here
        // too.
        EXPECT_EQ(s.error, c.message) << c.text;
    }
}

TEST(PlayScript, AMissingFileIsAnError) {
    mindrooms::ParsedScript s = mindrooms::load_play_script("/nonexistent/x.play");
    // The error carries the path as given and no line number, since no line was read.
    EXPECT_EQ(s.error, "/nonexistent/x.play: cannot read the play script");
}

// Steps run against the fixture game; a failing step stops the script and says where, what it expected
// and what it saw.
class PlayScriptRun : public testing::Test {
protected:
    // Also called directly by the failure test below to get a new session for each case, so it
    // must work more than once in one test. The classes have to be registered before create(),
    // which looks up the names used in the content.
    void SetUp() override {
        fixture::register_fixture_classes();
        engine::context().reset();
        mindrooms::SessionOptions options;
        options.content = FIXTURE_CONTENT;
        options.headless = true;
        // A fixed seed keeps random results the same from run to run.
        options.seed = 7;
        std::string error;
        session = mindrooms::GameSession::create(options, &error);
        ASSERT_NE(session, nullptr) << error;
    }
    void TearDown() override {
        // The session is destroyed first, while the engine context it was running on is still as
        // it left it.
        session.reset();
        engine::context().reset();
    }
    // Parses and runs in one go. A parse error also comes back as a failed result, as the "fly
    // away" case below shows, so callers check only the result.
    mindrooms::ScriptResult run(const std::string& text) {
        return mindrooms::run_play_script(mindrooms::parse_play_script(text, "s.play"), "s.play", *session);
    }
    std::unique_ptr<mindrooms::GameSession> session;
};

TEST_F(PlayScriptRun, StepsThatHoldPass) {
    // The steps build on each other. The tap presses the button once, which logs "pressed Button
    // 1" and stores taps as 1; the separate press then brings count to 2, and it is released away
    // from the button. Hidden is found as inactive by its path but counts as missing by name. The
    // tap at 3 2 spawns the Spark, whose "destroyed" line has to be there after the half second of
    // waiting.
    mindrooms::ScriptResult r =
        run("wait_frames 1\n"
            "expect_log \"start Button\"\n"
            "expect_no_log \"start Hidden\"\n"
            "expect_active tag:Player\n"
            "expect_active name:Button\n"
            "expect_inactive Fixture/Hidden\n"
            "expect_missing name:Hidden\n"
            "expect_field Fixture/Walker Walker speed 2\n"
            "expect_field Fixture/Walker Walker right 3.5\n"
            "tap Fixture/Button\n"
            "expect_log \"pressed Button 1\"\n"
            "expect_store taps 1\n"
            "press Fixture/Button\n"
            "drag 0 0\n"
            "release 4 -4\n"
            "expect_log \"released Button\"\n"
            "expect_field Fixture/Button Tappable count 2\n"
            "tap_at 3 2\n"
            "wait_log \"spawned Spark(Clone)\" 0\n"
            "wait 0.5\n"
            "expect_log \"destroyed Spark(Clone)\"\n"
            "note \"all done\"\n");
    EXPECT_TRUE(r.ok) << r.message;
    // The note is the last step, so its line in the log proves that the script ran to its end.
    EXPECT_TRUE(engine::log::find("all done"));
}

TEST_F(PlayScriptRun, AFailingStepNamesTheLineWhatItExpectedAndWhatItSaw) {
    struct Case {
        const char* script;
        // Only the start is given because a message may go on, for example with recent log lines
        // after "saw".
        const char* message;  // the start of the message
    };
    // Messages have the form file:line, the step as written, what was expected and what was seen.
    // Where a good step comes first, the number is 2: one tap stores taps as 1, so expecting 2 on
    // the next line fails there. Comment and blank lines count here as well, which puts the third
    // line's failure at 3. The "fly" case has no step text, as it fails in parsing.
    const Case cases[] = {
        {"wait_frames 1\nexpect_field Fixture/Walker Walker speed 3\n",
         "s.play:2: expect_field Fixture/Walker Walker speed 3: expected 3; saw 2.0"},
        {"expect_field Fixture/Button Walker speed 2\n",
         "s.play:1: expect_field Fixture/Button Walker speed 2: expected a Walker on Fixture/Button; saw "
         "none"},
        {"expect_field Fixture/Walker Walker pace 2\n",
         "s.play:1: expect_field Fixture/Walker Walker pace 2: "
         "expected a field pace of Walker; saw none"},
        {"expect_field Fixture/Nowhere Walker speed 2\n",
         "s.play:1: expect_field Fixture/Nowhere Walker speed 2: expected an object at Fixture/Nowhere; saw "
         "none"},
        {"expect_class_field Nobody x 1\n",
         "s.play:1: expect_class_field Nobody x 1: expected a class Nobody; saw none"},
        {"# first\n\nexpect_active Fixture/Nowhere\n",
         "s.play:3: expect_active Fixture/Nowhere: expected the object to exist; saw none"},
        {"expect_active Fixture/Hidden\n",
         "s.play:1: expect_active Fixture/Hidden: expected it active; saw it inactive"},
        {"expect_inactive Fixture/Button\n",
         "s.play:1: expect_inactive Fixture/Button: expected it inactive; saw it active"},
        {"expect_missing Fixture/Button\n",
         "s.play:1: expect_missing Fixture/Button: expected no such object; saw Fixture/Button"},
        {"wait_frames 1\nexpect_log \"never written\"\n",
         "s.play:2: expect_log \"never written\": expected the log line \"never written\"; saw \n    start "
         "Button"},
        {"wait_log \"never written\" 0.5\n",
         "s.play:1: wait_log \"never written\" 0.5: expected the log line \"never written\" within 0.5 s; "
         "saw"},
        {"wait_frames 1\nexpect_no_log \"start Button\"\n",
         "s.play:2: expect_no_log \"start Button\": expected no log line \"start Button\"; saw \"start "
         "Button\""},
        {"expect_store taps 1\n", "s.play:1: expect_store taps 1: expected the key to be stored; saw no key"},
        {"tap Fixture/Button\nexpect_store taps 2\n", "s.play:2: expect_store taps 2: expected 2; saw 1"},
        {"tap Fixture/Nowhere\n",
         "s.play:1: tap Fixture/Nowhere: expected an object at Fixture/Nowhere; saw none"},
        {"tap Fixture/Hidden\n",
         "s.play:1: tap Fixture/Hidden: expected Fixture/Hidden active; saw it inactive"},
        {"drag 1 1\n", "s.play:1: drag 1 1: expected the pointer down; saw it up"},
        {"release\n", "s.play:1: release: expected the pointer down; saw it up"},
        {"tap_at 1 up\n", "s.play:1: tap_at 1 up: expected two numbers; saw \"1\" \"up\""},
        {"wait soon\n", "s.play:1: wait soon: expected a number of seconds; saw \"soon\""},
        {"fly away\n", "s.play:1: unknown step \"fly\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The old session has to go before SetUp resets the context under it. A new one per case
        // keeps taps, stored keys and log lines of one script out of the next.
        session.reset();
        SetUp();
        // Each script ends in a newline, so the added note stands on a line of its own and becomes
        // a separate step.
        mindrooms::ScriptResult r = run(std::string(c.script) + "note \"after the failure\"\n");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.substr(0, std::string(c.message).size()), c.message) << r.message;
        EXPECT_FALSE(engine::log::find("after the failure")) << "the steps after a failure do not run";
    }
}

// Broken fixture content: the game does not start, the message names the file, the object and the field
// or event, and no behaviour has run.
TEST(BrokenFixtureContent, StopsBeforeAnyHookWithTheFileObjectAndField) {
    namespace fs = std::filesystem;
    struct Case {
        const char* file;
        // An exact piece of the file's text. The Walker piece stops in the middle of the object,
        // so the fields after it stay and the result is still valid JSON with just one wrong name.
        const char* from;
        const char* to;
        const char* message;
    };
    // Three cases damage the scene and one a clip. The clip's event is matched against the
    // behaviours of the object that plays it, which is why that message starts with the template
    // and not with the edited file.
    const Case cases[] = {
        {"scene.json", R"({"class": "Tappable"})", R"({"class": "Tappable", "fields": {"count": "x"}})",
         "/scene.json: object \"Fixture/Button\": component \"Tappable\": field \"count\": expected a whole "
         "number"},
        {"scene.json", R"({"class": "Walker", "fields": {"speed": 2,)",
         R"({"class": "Walker", "fields": {"pace": 2,)",
         "/scene.json: object \"Fixture/Walker\": component \"Walker\": field \"pace\": unknown field of "
         "Walker"},
        {"scene.json", R"({"class": "Zone"})", R"({"class": "Zonе"})",
         "/scene.json: object \"Fixture/Zone\": component \"Zonе\": unknown class"},
        {"animation/spark.clip.json", "a_Ping", "a_Pong",
         "/templates/Spark.json: object \"Spark\": Animator on Spark: controller \"spark\", clip \"spark\", "
         "event "
         "\"a_Pong\" at 0.1 s: no behaviour on the object declares it"},
    };
    fixture::register_fixture_classes();
    // Keeps the log lines of these expected failures out of the test output; the capture searched
    // below is separate.
    engine::log::set_echo(false);
    const fs::path dir = fs::temp_directory_path() / ("mindrooms-broken-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fs::remove_all(dir);
        fs::copy(FIXTURE_CONTENT, dir, fs::copy_options::recursive);
        std::ifstream in(dir / c.file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the same file is opened again for writing.
        in.close();
        const std::size_t at = text.find(c.from);
        // If the fixture is reworded, the case stops here instead of testing undamaged content.
        ASSERT_NE(at, std::string::npos) << "the fixture changed";
        text.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(dir / c.file, std::ios::trunc) << text;

        // Lines such as "start Button" from earlier tests in this process would otherwise be found
        // by the hook search below.
        engine::log::clear_capture();
        mindrooms::SessionOptions options;
        options.content = dir;
        options.headless = true;
        std::string error;
        // Failure shows in two ways that belong together: no session is returned, and the reason
        // is written through the error pointer.
        EXPECT_EQ(mindrooms::GameSession::create(options, &error), nullptr);
        EXPECT_EQ(error, dir.generic_string() + c.message);
        // Every fixture behaviour logs its first hook; none may have run.
        for (const char* hook : {"start ", "created ", "dice "})
            EXPECT_FALSE(engine::log::find(hook)) << hook;
    }
    // Reached only when no ASSERT stopped the test; a folder left behind is cleared by the
    // remove_all at the top of the loop if the same name comes up again.
    fs::remove_all(dir);
    engine::set_store(nullptr);
}

}  // namespace
