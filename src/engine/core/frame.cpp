/*
 * Runs one frame by calling the time, scene, area, pointer, animation and store services in a
 * fixed order. A StepLaps object marks the end of each step and, when timing is on, writes the
 * durations into a table shared by the whole file, which the next timed frame overwrites.
 */
#include "engine/core/frame.h"

#include <chrono>

#include "engine/animation/animation_system.h"
#include "engine/areas/area_world.h"
#include "engine/services/key_value_store.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

namespace {

bool timing_on = false;
FrameStepTimes last_times{};

// Laps of the steps, into last_times; nothing at all when timing is off.
class StepLaps {
public:
    // The switch is read once per frame, so a hook that turns timing on midway cannot cause a lap
    // against a start time that was never taken.
    StepLaps() : on_(timing_on) {
        if (on_) last_ = Clock::now();
    }
    void lap(FrameStep step) {
        if (!on_) return;
        const Clock::time_point now = Clock::now();
        // Each lap runs from the end of the previous one, so the steps leave no gaps between them.
        // The enum value is the array index, which ties FrameStep's order to the table's layout.
        last_times[static_cast<int>(step)] = std::chrono::duration<double, std::micro>(now - last_).count();
        last_ = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool on_;
    Clock::time_point last_;
};

}  // namespace

void run_frame(Scene& scene, const FrameInput& input) {
    StepLaps laps;
    time::advance(input.seconds);
    laps.lap(FrameStep::time);
    scene.run_pending_starts();
    laps.lap(FrameStep::starts);
    area_world().step();
    laps.lap(FrameStep::trigger_contacts);
    pointer_router().dispatch(input.pointer);
    laps.lap(FrameStep::pointer_events);
    scene.run_frame_hooks();
    laps.lap(FrameStep::frame_hooks);
    animation_system().advance(time::delta(), time::unscaled_delta());
    laps.lap(FrameStep::animation);
    scene.flush_destroyed();
    scene.perform_requested_load();
    laps.lap(FrameStep::destruction_and_load);
    // One transaction for all of the frame's writes, so a save is never half of a frame.
    if (store().has_pending()) store().commit();
    // Lapped even when there was nothing to commit, so the entry does not keep an earlier frame's
    // value.
    laps.lap(FrameStep::store_commit);
}

const char* frame_step_name(FrameStep step) {
    switch (step) {
    case FrameStep::time: return "time";
    case FrameStep::starts: return "starts";
    case FrameStep::trigger_contacts: return "trigger contacts";
    case FrameStep::pointer_events: return "pointer events";
    case FrameStep::frame_hooks: return "frame hooks";
    case FrameStep::animation: return "animation";
    case FrameStep::destruction_and_load: return "destruction and load";
    case FrameStep::store_commit: return "store commit";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new step has no name.
    return "?";
}

void set_frame_step_timing(bool on) {
    timing_on = on;
    last_times = {};
}

const FrameStepTimes& last_frame_step_times() {
    return last_times;
}

}  // namespace engine
