// The frame's step timing (for --stats): off, a frame reads no clock and reports nothing; on, each
// step's time lands under that step and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/context.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/reflect/registry.h"

namespace {

using engine::FrameStep;

constexpr auto nap = std::chrono::milliseconds(4);
// The same nap in microseconds, the unit of the step times; change both together. sleep_for never
// returns early, so a step that naps takes at least this long.
constexpr double nap_us = 4000;

class SlowStart : public engine::Behaviour {
public:
    void on_start() override { std::this_thread::sleep_for(nap); }
};
class SlowFrame : public engine::Behaviour {
public:
    void on_frame() override { std::this_thread::sleep_for(nap); }
};

// The enum's value is the index into the times, so their order must match.
double at(FrameStep step) {
    return engine::last_frame_step_times()[static_cast<int>(step)];
}

// The position of the largest time, turned back into a step; on a tie the earlier step wins.
FrameStep slowest() {
    const auto& times = engine::last_frame_step_times();
    return static_cast<FrameStep>(std::max_element(times.begin(), times.end()) - times.begin());
}

class FrameTiming : public testing::Test {
protected:
    void SetUp() override {
        engine::register_class<SlowStart>("SlowStart");
        engine::register_class<SlowFrame>("SlowFrame");
        engine::context().reset();
    }
    // The switch belongs to the engine and not to the scene, so left on it would carry over into
    // later tests.
    void TearDown() override { engine::set_frame_step_timing(false); }
    engine::Scene scene;
};

TEST_F(FrameTiming, OffReportsNothing) {
    engine::set_frame_step_timing(false);
    scene.create_object("o")->add_component<SlowFrame>();
    engine::run_frame(scene, {});
    // The sleeping hook makes sure there was time to report, had the timing been on.
    for (double t : engine::last_frame_step_times()) EXPECT_EQ(t, 0.0);
}

TEST_F(FrameTiming, EachStepsTimeLandsUnderThatStep) {
    engine::set_frame_step_timing(true);
    engine::Object* o = scene.create_object("o");
    o->add_component<SlowStart>();
    engine::run_frame(scene, {});
    EXPECT_EQ(slowest(), FrameStep::starts);
    EXPECT_GE(at(FrameStep::starts), nap_us);

    o->add_component<SlowFrame>();
    engine::run_frame(scene, {});  // the new behaviour starts (quickly), then sleeps in its frame hook
    engine::run_frame(scene, {});
    EXPECT_EQ(slowest(), FrameStep::frame_hooks);
    EXPECT_GE(at(FrameStep::frame_hooks), nap_us);
    // SlowStart slept in an earlier frame. Its time must be gone by now, so the times are those of
    // the last frame and not a running sum.
    EXPECT_LT(at(FrameStep::starts), nap_us);
    EXPECT_STREQ(engine::frame_step_name(FrameStep::trigger_contacts), "trigger contacts");
}

}  // namespace
