// The window's probe: it answers a driving tool's questions about the fixture game without changing
// it, and follows a plan of checks and waits frame by frame as the game plays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/record/window_probe.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/draw/view_mapping.h"
#include "engine/services/key_value_store.h"
#include "fixture_classes.h"

namespace {

using engine::PointerPhase;

// Plays a small fixture game one frame at a time and puts text questions to the probe, comparing
// its answer lines. frame() advances the game, then the clock, then the probe's look, and ask()
// puts a question against the same game and clock. An answer starts with three clock numbers:
// frames played, pointer events sent and the frame of the last event, so "= 6 2 3 ok" means frame
// 6 with two events, the last in frame 3. One test gives the probe a pipe instead and lets
// answer_waiting read the questions.
class Probe : public testing::Test {
protected:
    void SetUp() override {
        fixture::register_fixture_classes();
        engine::context().reset();
        engine::log::clear_capture();
        // The store lives in memory, so a test starts without a taps key, and its absence later
        // can show that nothing was pressed.
        engine::set_store(engine::KeyValueStore::in_memory());
        mindrooms::SessionOptions o;
        o.content = FIXTURE_CONTENT;
        o.headless = true;
        o.seed = 5;
        std::string error;
        game = mindrooms::GameSession::create(o, &error);
        ASSERT_NE(game, nullptr) << error;
    }
    void TearDown() override {
        game.reset();
        engine::context().reset();
    }
    // A frame as the window plays it, then the probe's look after it.
    void frame(std::vector<engine::WorldPointerEvent> events = {}) {
        game->frame(events, 1.0f / 60.0f);
        // The frame is counted before the event fields are set, so an event played in the third
        // frame is recorded as frame 3 and the probe sees finished numbers.
        ++clock.frames;
        if (!events.empty()) {
            clock.events += static_cast<long>(events.size());
            clock.last_event_frame = clock.frames;
        }
        probe.after_frame(*game, clock);
    }
    std::string ask(const std::string& question) { return probe.answer(*game, clock, question); }

    std::unique_ptr<mindrooms::GameSession> game;
    mindrooms::ProbeClock clock;
    mindrooms::WindowProbe probe{-1, stdout};
};

TEST_F(Probe, AnswersWhatItSeesAndChangesNothing) {
    frame();
    // The button stands at world (-3, 2), as the object question reports. Passing that through the
    // camera gives the point that tap, walk_to and tap_at must answer alike.
    const engine::Vec2 button =
        engine::world_to_logical({-3, 2}, game->camera(), game->logical_size());
    char at[64];
    std::snprintf(at, sizeof at, "ok %.3f %.3f", static_cast<double>(button.x), static_cast<double>(button.y));
    struct Case {
        const char* question;
        std::string answer;  // after "= 1 0 0 "
    };
    const Case cases[] = {
        {"sync", "ok"},
        {"check expect_active tag:Player", "ok"},
        {"check expect_field Fixture/Walker Walker speed 3", "no expected 3; saw 2.0"},
        {"check wait_until_active Fixture/Hidden 5", "no expected Fixture/Hidden active within 5 s; saw it inactive"},
        {"point tap Fixture/Button", at},
        {"point walk_to Fixture/Button", at},
        {"point tap_at -3 2", at},
        {"point tap Fixture/Hidden", "no expected Fixture/Hidden active; saw it inactive"},
        {"point choose 1", "no expected an open choice panel; saw none"},
        {"object Fixture/Button", "ok -3.000 2.000 1.000 1.000 active"},
        {"object Fixture/Nothing", "no no object Fixture/Nothing"},
        // What would change the game is refused before it is read or run.
        {"check tap Fixture/Button", "no tap would change the game"},
        {"check note \"hello\"", "no note would change the game"},
        {"check include /etc/passwd", "no include would change the game"},
        {"point expect_active tag:Player", "no expect_active has no pointer"},
        {"check expect_active", "no probe:1: \"expect_active\" takes 1 arguments: expect_active OBJECT"},
        {"jump", "no unknown question \"jump\""},
    };
    for (const Case& c : cases) EXPECT_EQ(ask(c.question), "= 1 0 0 " + c.answer) << c.question;
    EXPECT_FALSE(engine::log::find("pressed"));
    EXPECT_FALSE(engine::log::find("hello"));
    EXPECT_FALSE(engine::store().has_key("taps"));
}

TEST_F(Probe, FollowsAPlanFrameByFrameFromTheClickOn) {
    // Items are done in the order given. The release in frame 3 completes the events item, so both
    // checks run in that frame; "frames 3" then lasts until frame 6, where the wait already holds
    // and ends the plan.
    for (const char* item : {"plan events 2", "plan check s:1 expect_store taps 1", "plan check s:2 expect_store taps 5",
                             "plan frames 3", "plan wait 30 s:3 expect_field Fixture/Button Tappable count 1"})
        EXPECT_EQ(ask(item), "= 0 0 0 ok") << item;
    frame();
    EXPECT_EQ(ask("planned"), "= 1 0 0 no 5 left: events  ");
    frame({{PointerPhase::press, {-3, 2}}});
    frame({{PointerPhase::release, {-3, 2}}});
    // From the release on: three frames, then the wait that already holds.
    for (int i = 0; i < 2; ++i) {
        frame();
        // The 13 characters are the clock and the number of items left, as in "= 4 2 3 no 2 ",
        // which fits while the frame number has one digit.
        EXPECT_EQ(ask("planned").substr(0, 13), "= " + std::to_string(clock.frames) + " 2 3 no 2 ") << i;
    }
    frame();
    // After ok come the frame the plan ended in and the number of checks that differed, here the
    // one for s:2.
    EXPECT_EQ(ask("planned"), "= 6 2 3 ok 6 1");
    EXPECT_EQ(ask("differed"), "= 6 2 3 ok s:2: expected 5; saw 1");
    // Reading a difference takes it away, so asking again finds none.
    EXPECT_EQ(ask("differed"), "= 6 2 3 no none");

    // A wait that never holds fails the plan at its limit, and the plan is dropped.
    ask("plan wait 4 s:4 expect_store taps 9");
    // Queued behind the failing wait and dropped with it: the plan made further down ends after a
    // single frame, at 11.
    ask("plan frames 1");
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(ask("planned"), "= 10 2 3 no failed s:4: expected 9; saw 1 (after 4 frames)");
    EXPECT_EQ(ask("plan jump 3"), "= 10 2 3 no unknown plan item \"jump\"");
    EXPECT_EQ(ask("plan wait 3 s:5 tap Fixture/Button"), "= 10 2 3 no tap would change the game");
    EXPECT_EQ(ask("plan frames 1"), "= 10 2 3 ok");
    frame();
    EXPECT_EQ(ask("planned"), "= 11 2 3 ok 11 0");
}

TEST_F(Probe, ReadsWholeLinesFromAPipeWithoutBlocking) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    mindrooms::WindowProbe piped(fds[0], out);
    const auto send = [&](const std::string& text) {
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    };
    const auto written = [&] {
        std::fflush(out);
        // Reading on to the end of the file leaves the position there, so later answers are
        // appended, and C allows writing to follow reading at that point.
        std::rewind(out);
        std::string all;
        for (int c; (c = std::fgetc(out)) != EOF;) all += static_cast<char>(c);
        return all;
    };
    piped.answer_waiting(*game, clock);  // nothing asked: nothing answered, and no wait
    // Two whole lines and the start of a third: "sy" has to be kept until "nc" and its newline
    // complete it.
    send("sync\ncheck expect_active tag:Player\nsy");
    piped.answer_waiting(*game, clock);
    EXPECT_EQ(written(), "= 0 0 0 ok\n= 0 0 0 ok\n");
    send("nc\n");
    ::close(fds[1]);
    // The write end is closed by now, but bytes still in the pipe are read before the end of file,
    // so the completed sync is answered once.
    piped.answer_waiting(*game, clock);
    piped.answer_waiting(*game, clock);  // the tool has gone: the game plays on
    EXPECT_EQ(written(), "= 0 0 0 ok\n= 0 0 0 ok\n= 0 0 0 ok\n");
    ::close(fds[0]);
    std::fclose(out);
}

}  // namespace
