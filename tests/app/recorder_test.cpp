// Record and replay without a window: the fixed step, one pointer event a frame, and a recording that
// replays to the very state the recorded game reached.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "app/play/play_context.h"
#include "app/play/script_reader.h"
#include "app/play/script_runner.h"
#include "app/record/fixed_step.h"
#include "app/record/recorder.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/scene_state.h"
#include "engine/services/key_value_store.h"
#include "fixture_classes.h"

namespace {

namespace fs = std::filesystem;
using engine::PointerPhase;
using Clock = std::chrono::steady_clock;

TEST(FixedStep, PlaysWholeFramesOfRealTimeAndSlowsDownAfterAStall) {
    const Clock::time_point start{};
    mindrooms::FixedStep step(start);
    struct Case {
        double at;  // seconds since the start
        int frames;
    };
    // 10 ms brings no frame; 20 ms one, with 3.3 ms owed; 33.4 ms the second; a second's stall only four.
    const Case cases[] = {{0.010, 0}, {0.020, 1}, {0.0334, 1}, {0.0334, 0}, {1.5, 4}, {1.51, 0}, {1.5175, 1}};
    for (const Case& c : cases) {
        const auto now = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(c.at));
        EXPECT_EQ(step.frames_due(now), c.frames) << c.at;
    }
}

TEST(PointerQueue, OneEventAFrameMovesOnlyWhileDownAndOnlyTheLastOfARun) {
    mindrooms::PointerQueue q;
    q.push({PointerPhase::move, {9, 9}});  // hovering: nothing for the game
    q.push({PointerPhase::press, {1, 1}});
    q.push({PointerPhase::move, {2, 2}});
    q.push({PointerPhase::move, {3, 3}});
    q.push({PointerPhase::release, {3, 3}});
    q.push({PointerPhase::move, {4, 4}});
    const std::pair<PointerPhase, float> want[] = {
        {PointerPhase::press, 1}, {PointerPhase::move, 3}, {PointerPhase::release, 3}};
    for (const auto& [phase, x] : want) {
        auto events = q.take();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].phase, phase);
        EXPECT_EQ(events[0].world.x, x);
    }
    EXPECT_TRUE(q.take().empty());
}

class Recording : public testing::Test {
protected:
    void SetUp() override {
        fixture::register_fixture_classes();
        engine::context().reset();
        file = fs::temp_directory_path() / ("mindrooms-recording-" + std::to_string(::getpid()) + ".play");
    }
    void TearDown() override {
        fs::remove(file);
        engine::context().reset();
    }
    static mindrooms::SessionOptions options() {
        mindrooms::SessionOptions o;
        o.content = FIXTURE_CONTENT;
        o.headless = true;
        o.seed = 21;
        return o;
    }
    std::string text() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path file;
};

// The game as a window plays it: a frame at a time, with the pointer events the queue hands out.
TEST_F(Recording, ReplaysToTheSameStateAsTheRecordedGame) {
    std::uint64_t recorded = 0;
    {
        std::string error;
        engine::set_store(engine::KeyValueStore::in_memory());
        auto session = mindrooms::GameSession::create(options(), &error);
        ASSERT_NE(session, nullptr) << error;
        engine::store().set_int("taps", 4);
        engine::store().set_float("volume", 0.1f);
        engine::store().set_string("LanguageName", "5");
        auto recorder = mindrooms::Recorder::open(file, &error);
        ASSERT_NE(recorder, nullptr) << error;
        recorder->begin(*session);
        // The fixture's button is at (-3, 2); a point a float cannot hold exactly tests the digits.
        const engine::Vec2 button{-3.1f, 2.0999999f};
        const std::vector<std::vector<engine::WorldPointerEvent>> frames = {
            {}, {}, {{PointerPhase::press, button}}, {{PointerPhase::release, button}}, {},
            {{PointerPhase::press, button}}, {}, {{PointerPhase::move, {0.3f, 0.7f}}},
            {{PointerPhase::release, {4, -4}}}, {}, {}, {}};
        for (const auto& events : frames) {
            session->frame(events, 1.0f / 60.0f);
            recorder->frame(events);
        }
        recorded = engine::hash_scene_state(session->scene());
        recorder->finish(recorded);
    }
    const std::string written = text();
    for (const char* line : {"seed 21\n", "set_store \"taps\" 4\n", "set_store \"volume\" 0.100000001\n",
                             "set_store \"LanguageName\" \"5\"\n", "wait_frames 2\ntap_at -3.0999999 2.0999999\n",
                             "wait_frames 1\npress -3.0999999 2.0999999\nwait_frames 1\ndrag 0.300000012 0.699999988\n"
                             "release 4 -4\nwait_frames 3\n# 12 frames"}) {
        EXPECT_NE(written.find(line), std::string::npos) << line << "\nin\n" << written;
    }

    // The replay starts from the recorded save, with the recorded seed, in a store of its own.
    mindrooms::SessionOptions replay = options();
    replay.seed.reset();
    mindrooms::PlayContext play(replay);
    mindrooms::ParsedScript script = mindrooms::load_play_script(file);
    ASSERT_TRUE(script.error.empty()) << script.error;
    // The two taps store their count over the recorded one; the other values come over with their types.
    for (const auto& step : mindrooms::parse_play_script("expect_store taps 2\nexpect_store volume 0.1\n"
                                                         "expect_store LanguageName \"5\"\n",
                                                         "end.play")
                                .steps)
        script.steps.push_back(step);
    mindrooms::ScriptResult r = mindrooms::run_play_script(script, play);
    ASSERT_TRUE(r.ok()) << r.message << "\n" << written;
    EXPECT_EQ(engine::hash_scene_state(play.session()->scene()), recorded) << written;
}

TEST_F(Recording, AFileThatCannotBeWrittenIsSaid) {
    std::string error;
    EXPECT_EQ(mindrooms::Recorder::open("/nonexistent/walk.play", &error), nullptr);
    EXPECT_EQ(error, "cannot write the recording /nonexistent/walk.play");
}

}  // namespace
