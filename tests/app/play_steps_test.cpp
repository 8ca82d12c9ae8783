// Play-script steps run against the fixture game: what holds passes, a failing step stops the script
// and says where, what it expected and what it saw; restarts, the store and the random draws.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game_session.h"
#include "app/play/play_context.h"
#include "app/play/script_reader.h"
#include "app/play/script_runner.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/services/key_value_store.h"
#include "fixture_classes.h"

namespace {

namespace fs = std::filesystem;

// Feeds short play scripts to a headless fixture game with the fixed seed 7 and checks the result,
// its message and the captured log. Each call of run clears the log capture, builds a fresh
// PlayContext, parses the text under the name "s.play" and runs it, so messages point to places
// such as s.play:2. A text that does not parse comes back through the same result as a step that
// fails. The game is gone when run returns but the captured log is not, so tests can search it
// until the next run clears it.
mindrooms::SessionOptions fixture_options() {
    mindrooms::SessionOptions options;
    options.content = FIXTURE_CONTENT;
    options.headless = true;
    options.seed = 7;
    return options;
}

class FixturePlay : public testing::Test {
protected:
    // The engine context is shared by the whole process, so it is reset on both sides of a test:
    // here against what earlier tests left, in TearDown for those that follow.
    void SetUp() override {
        fixture::register_fixture_classes();
        engine::context().reset();
    }
    void TearDown() override { engine::context().reset(); }
    // The default options are built anew for each call, so a test that changes its own copy does
    // not affect later runs.
    static mindrooms::ScriptResult run(const std::string& text, const mindrooms::SessionOptions& options = fixture_options()) {
        // Without this, a search of the log could match a line written by an earlier run in the
        // same test.
        engine::log::clear_capture();
        mindrooms::PlayContext play(options);
        return mindrooms::run_play_script(mindrooms::parse_play_script(text, "s.play"), play);
    }
};

TEST_F(FixturePlay, StepsThatHoldPass) {
    // The order matters: taps must be missing before the first tap, because that tap stores 1. The
    // press, drag and release then count as a second tap although the pointer ends at (4, -4),
    // away from the button, hence count >= 2. A wait of 0 seconds passes here because the clone is
    // already active after tap_at, and it must be counted before the wait that sees it destroyed.
    mindrooms::ScriptResult r =
        run("wait_frames 1\n"
            "expect_log \"start Button\"\n"
            "expect_no_log \"start Hidden\"\n"
            "expect_active tag:Player\n"
            "expect_inactive Fixture/Hidden\n"
            "expect_missing name:Hidden\n"
            "expect_count name:Hidden 0\n"
            "expect_count tag:Player 1\n"
            "expect_field Fixture/Walker Walker speed 2\n"
            "expect_field Fixture/Walker Walker right > 3\n"
            "expect_field Fixture/Dice TextLabel text contains dice\n"
            "expect_position Fixture/Button -3 2\n"
            "expect_store_missing taps\n"
            "tap Fixture/Button\n"
            "expect_log \"pressed Button 1\"\n"
            "expect_store taps 1\n"
            "expect_store taps in {1, 2}\n"
            "press Fixture/Button\n"
            "drag 0 0\n"
            "release 4 -4\n"
            "expect_log \"released Button\"\n"
            "expect_field Fixture/Button Tappable count >= 2\n"
            "tap_at 3 2\n"
            "wait_until_active \"name:Spark(Clone)\" 0\n"
            "expect_count \"name:Spark(Clone)\" 1\n"
            "wait_log \"destroyed Spark(Clone)\" 2\n"
            "expect_count \"name:Spark(Clone)\" 0\n"
            "note \"all done\"\n");
    EXPECT_TRUE(r.ok()) << r.message;
    // The note is the last step and writes its text to the log, so finding it proves that the
    // script ran to its end.
    EXPECT_TRUE(engine::log::find("all done"));
}

TEST_F(FixturePlay, WithinShortensPathsUntilItIsCleared) {
    // With the prefix Fixture, Button means Fixture/Button. A path with a leading slash starts
    // from the root and a tag: selector takes no prefix. The bare within removes the prefix, so
    // the last step looks for a Button at the root and finds none.
    mindrooms::ScriptResult r =
        run("within Fixture\n"
            "expect_active Button\n"
            "expect_field Walker Walker speed 2\n"
            "expect_active /Fixture/Zone\n"
            "expect_active tag:Player\n"
            "tap Button\n"
            "within\n"
            "expect_field Fixture/Button Tappable count 1\n"
            "expect_missing Button\n");
    EXPECT_TRUE(r.ok()) << r.message;
    r = run("within Fixture/\nexpect_active Nowhere\n");
    EXPECT_EQ(r.message, "s.play:2: expect_active Nowhere: expected the object to exist; saw none");
    r = run("within Fixture\ntap Nowhere\n");
    // The message repeats the step as it was written, but the object it expected is given with the
    // prefix, as the path really looked up.
    EXPECT_EQ(r.message, "s.play:2: tap Nowhere: expected an object at Fixture/Nowhere; saw none");
}

TEST_F(FixturePlay, TheWalkerIsWhereItsSpeedTakesIt) {
    // 2 units a second to the right from x = -3.
    EXPECT_TRUE(run("wait 1\nexpect_position Fixture/Walker -1 -2 0.05\n").ok());
    mindrooms::ScriptResult r = run("wait 1\nexpect_position Fixture/Walker -3 -2\n");
    EXPECT_EQ(r.message.substr(0, 70), std::string("s.play:2: expect_position Fixture/Walker -3 -2: expected (-3, -2) within 0.01; saw (-1").substr(0, 70));
}

TEST_F(FixturePlay, AFailingStepNamesTheLineWhatItExpectedAndWhatItSaw) {
    struct Case {
        const char* script;
        const char* message;  // the start of the message
    };
    // A field is looked up in stages, and each has its own message: first the object, then the
    // class on it, then the field, and only then the value. Comments and blank lines count as
    // lines, so the step after "# first" and an empty line is reported at s.play:3. An entry may
    // stop early, as the one ending in "saw" does, where the rest of the text is not under test.
    const Case cases[] = {
        {"wait_frames 1\nexpect_field Fixture/Walker Walker speed 3\n",
         "s.play:2: expect_field Fixture/Walker Walker speed 3: expected 3; saw 2.0"},
        {"expect_field Fixture/Walker Walker speed != 2\n",
         "s.play:1: expect_field Fixture/Walker Walker speed != 2: expected != 2; saw 2.0"},
        {"expect_field Fixture/Button Walker speed 2\n",
         "s.play:1: expect_field Fixture/Button Walker speed 2: expected a Walker on Fixture/Button; saw none"},
        {"expect_field Fixture/Walker Walker pace 2\n",
         "s.play:1: expect_field Fixture/Walker Walker pace 2: expected a field pace of Walker; saw none"},
        {"expect_field Fixture/Nowhere Walker speed 2\n",
         "s.play:1: expect_field Fixture/Nowhere Walker speed 2: expected an object at Fixture/Nowhere; saw none"},
        {"expect_class_field Nobody x 1\n", "s.play:1: expect_class_field Nobody x 1: expected a class Nobody; saw none"},
        {"# first\n\nexpect_active Fixture/Nowhere\n",
         "s.play:3: expect_active Fixture/Nowhere: expected the object to exist; saw none"},
        {"expect_active Fixture/Hidden\n", "s.play:1: expect_active Fixture/Hidden: expected it active; saw it inactive"},
        {"expect_inactive Fixture/Button\n",
         "s.play:1: expect_inactive Fixture/Button: expected it inactive; saw it active"},
        {"expect_missing Fixture/Button\n",
         "s.play:1: expect_missing Fixture/Button: expected no such object; saw Fixture/Button"},
        {"expect_count name:Button 2\n", "s.play:1: expect_count name:Button 2: expected 2; saw 1"},
        {"wait_frames 1\nexpect_log \"never written\"\n",
         "s.play:2: expect_log \"never written\": expected the log line \"never written\"; saw \n    start Button"},
        {"wait_log \"never written\" 0.5\n",
         "s.play:1: wait_log \"never written\" 0.5: expected the log line \"never written\" within 0.5 s; saw"},
        {"wait_until_active Fixture/Hidden 0.5\n",
         "s.play:1: wait_until_active Fixture/Hidden 0.5: expected Fixture/Hidden active within 0.5 s; saw it inactive"},
        {"wait_until Nobody x 1\n", "s.play:1: wait_until Nobody x 1: expected a class Nobody; saw none"},
        {"wait_frames 1\nexpect_no_log \"start Button\"\n",
         "s.play:2: expect_no_log \"start Button\": expected no log line \"start Button\"; saw \"start Button\""},
        {"expect_store taps 1\n", "s.play:1: expect_store taps 1: expected the key to be stored; saw no key"},
        {"tap Fixture/Button\nexpect_store taps 2\n", "s.play:2: expect_store taps 2: expected 2; saw 1"},
        {"tap Fixture/Button\nexpect_store taps < 1\n", "s.play:2: expect_store taps < 1: expected < 1; saw 1"},
        {"tap Fixture/Button\nexpect_store_missing taps\n",
         "s.play:2: expect_store_missing taps: expected no key; saw 1"},
        {"tap Fixture/Nowhere\n", "s.play:1: tap Fixture/Nowhere: expected an object at Fixture/Nowhere; saw none"},
        {"tap Fixture/Hidden\n", "s.play:1: tap Fixture/Hidden: expected Fixture/Hidden active; saw it inactive"},
        {"drag 1 1\n", "s.play:1: drag 1 1: expected the pointer down; saw it up"},
        {"release\n", "s.play:1: release: expected the pointer down; saw it up"},
        {"expect_param Fixture/Button Speed 1\n",
         "s.play:1: expect_param Fixture/Button Speed 1: expected an Animator on Fixture/Button; saw none"},
        {"expect_playing Fixture/Button\n",
         "s.play:1: expect_playing Fixture/Button: expected a SoundSource on Fixture/Button; saw none"},
        {"fly away\n", "s.play:1: unknown step \"fly\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The extra note is a valid step placed after the failing one, so its text in the log
        // would show that the script went on. For "fly away" the script is refused while being
        // parsed, so not even the first line runs.
        mindrooms::ScriptResult r = run(std::string(c.script) + "note \"after the failure\"\n");
        EXPECT_EQ(r.outcome, mindrooms::ScriptResult::Outcome::failed);
        // The message is cut to the length of the expected text, so only its start has to match;
        // the full message is printed on a mismatch.
        EXPECT_EQ(r.message.substr(0, std::string(c.message).size()), c.message) << r.message;
        EXPECT_FALSE(engine::log::find("after the failure")) << "the steps after a failure do not run";
    }
}

// The phone's lifecycle: a game in the background runs no frames; back quits until a restart.
TEST_F(FixturePlay, BackgroundForegroundAndBack) {
    // The second tap stores 2, which shows that going to the background and returning keeps the
    // scene and its count. A new scene would count from 0 again and store 1.
    EXPECT_TRUE(run("tap Fixture/Button\nbackground\nforeground\ntap Fixture/Button\nexpect_store taps 2\n").ok());
    struct Case {
        const char* script;
        const char* message;
    };
    // The state must fit the step: background needs the game in front, and foreground needs it
    // behind. The first and fifth messages also name the line that brought the game into its
    // state, s.play:1, next to the line that failed, s.play:2.
    const Case cases[] = {
        {"background\nwait 1\n", "s.play:2: wait 1: expected the game in the foreground; saw it in the background since s.play:1"},
        {"background\ntap Fixture/Button\n", "s.play:2: tap Fixture/Button: expected the game in the foreground"},
        {"background\nbackground\n", "s.play:2: background: expected the game in the foreground"},
        {"foreground\n", "s.play:1: foreground: expected the game in the background; saw it in the foreground"},
        {"back\nwait 1\n", "s.play:2: wait 1: expected the game running; saw it quit after s.play:1 (back)"},
        {"back\ntap Fixture/Button\n", "s.play:2: tap Fixture/Button: expected the game running; saw it quit"},
    };
    for (const Case& c : cases) {
        mindrooms::ScriptResult r = run(c.script);
        EXPECT_EQ(r.message.substr(0, std::string(c.message).size()), c.message) << r.message;
    }
}

// A restart is the player reopening the app: a new scene on the same save, in memory or on disk.
TEST_F(FixturePlay, RestartKeepsTheSaveAndStartsTheSceneAnew) {
    // The process id keeps test processes running side by side from sharing a save file.
    const fs::path file = fs::temp_directory_path() / ("mindrooms-restart-" + std::to_string(::getpid()) + ".db");
    // A file left by an earlier process with the same id would bring its stored taps into this
    // test.
    fs::remove(file);
    mindrooms::SessionOptions on_disk = fixture_options();
    on_disk.store = file;
    // The same script runs twice, first with no store path, so the save lives in memory, and then
    // with the file. Both must give the same result.
    for (const mindrooms::SessionOptions& options : {fixture_options(), on_disk}) {
        SCOPED_TRACE(options.store.string());
        // Two taps store 2. After back and restart the button's own count is 0 while the store
        // still holds 2, which tells the new scene from the kept save. The second restart comes
        // straight from the background, with no foreground before it. The tap after it counts from
        // 0 to 1 and overwrites the stored 2 with 1.
        mindrooms::ScriptResult r = run(
            "tap Fixture/Button\n"
            "tap Fixture/Button\n"
            "expect_store taps 2\n"
            "back\n"
            "restart\n"
            "wait_frames 1\n"
            "expect_log \"Play script: the game quit and starts again\"\n"
            "expect_log \"start Button\"\n"
            "expect_field Fixture/Button Tappable count 0\n"
            "expect_store taps 2\n"
            "background\n"
            "restart\n"
            "tap Fixture/Button\n"
            "expect_store taps 1\n",
            options);
        EXPECT_TRUE(r.ok()) << r.message;
        fs::remove(file);
    }
}

TEST_F(FixturePlay, SetStoreGoesBeforeAStart) {
    // The quotes decide the type: 5 is stored as a number and "5" as a string. The restart opens
    // the time for set_store again, so 9 can replace 5.
    EXPECT_TRUE(run("set_store taps 5\nset_store name \"5\"\nset_store f 0.5\n"
                    "expect_store taps 5\nexpect_store name \"5\"\nexpect_store f 0.5\n"
                    "restart\nset_store taps 9\nexpect_store taps 9\n")
                    .ok());
    mindrooms::ScriptResult r = run("wait_frames 1\nset_store taps 5\n");
    EXPECT_EQ(r.message,
              "s.play:2: set_store taps 5: expected no game running (set_store goes before the first step that "
              "plays, or after restart); saw the game running");
    r = run("seed 3\nwait_frames 1\nseed 4\n");
    // The expected text is exactly 40 characters long, so the 40 must change whenever the text
    // does.
    EXPECT_EQ(r.message.substr(0, 40), "s.play:3: seed 4: expected no game runni");
}

// The dice draws once as it starts: forced values decide it, also after a restart, and a value never
// drawn or out of the draw's range is not passed over in silence.
TEST_F(FixturePlay, ForcedRandomDrawsComeFirst) {
    EXPECT_TRUE(run("force_random 42\nwait_frames 1\nexpect_log \"dice 42\"\nexpect_field Fixture/Dice Dice last 42\n").ok());
    // The first scene has already drawn its dice, so 7 can only go to the dice of the scene that
    // starts after the restart.
    EXPECT_TRUE(run("wait_frames 1\nrestart\nforce_random 7\nwait_frames 1\nexpect_log \"dice 7\"\n").ok());
    // Two values are forced and the dice draws one, so one is left over. No single step is to
    // blame, so the message begins with "at the end" and names the line that forced the values.
    mindrooms::ScriptResult r = run("force_random 1 2\nwait_frames 1\n");
    EXPECT_EQ(r.message, "at the end: expected every forced random value drawn; 1 from s.play:1 were never drawn");
    r = run("force_random 1 2\nwait_frames 1\nrestart\n");
    EXPECT_EQ(r.message, "s.play:3: restart: expected every forced random value drawn; 1 from s.play:1 were never drawn");
    // The draw covers 0 to 999, so 5000 is brought down to 999. The script still passes, and the
    // log says that the value was out of range.
    EXPECT_TRUE(run("force_random 5000\nwait_frames 1\nexpect_log \"dice 999\"\n").ok());
    EXPECT_TRUE(engine::log::find("Forced random value 5000.000000 is outside the draw's range [0, 1000)"));
}

TEST_F(FixturePlay, TheSameSeedDrawsTheSameDice) {
    // Returns the first captured line that begins with "dice ", or an empty string if there is
    // none. Only EXPECT macros fit in this lambda, because ASSERT macros return without a value.
    auto dice_of = [](const char* script) {
        engine::log::clear_capture();
        EXPECT_TRUE(run(script).ok());
        for (const auto& line : engine::log::captured())
            if (line.text.rfind("dice ", 0) == 0) return line.text;
        return std::string();
    };
    EXPECT_EQ(dice_of("seed 11\nwait_frames 1\n"), dice_of("seed 11\nwait_frames 1\n"));
    // This also fails if neither run logged a dice line, since two empty strings are equal. Seeds
    // 11 and 12 have to give different draws out of 1000 values, so a change of the random
    // generator could make them meet by chance.
    EXPECT_NE(dice_of("seed 11\nwait_frames 1\n"), dice_of("seed 12\nwait_frames 1\n"));
}

TEST_F(FixturePlay, BrokenContentIsAContentErrorNotAFailedStep) {
    mindrooms::SessionOptions options = fixture_options();
    options.content = "/nonexistent/content";
    mindrooms::ScriptResult r = run("wait_frames 1\n", options);
    // Content that cannot be loaded has an outcome of its own, so a caller can tell a broken setup
    // from a game that did not do what the script expected.
    EXPECT_EQ(r.outcome, mindrooms::ScriptResult::Outcome::bad_content);
    EXPECT_NE(r.message.find("/nonexistent/content"), std::string::npos) << r.message;
}

}  // namespace
