#pragma once
// One frame of the game, in the engine's frame order.
#include <array>
#include <vector>

#include "engine/areas/pointer_router.h"

namespace engine {

class Scene;

struct FrameInput {
    float seconds = 1.0f / 60.0f;  // unscaled frame time
    std::vector<WorldPointerEvent> pointer;
};

// The frame order, the one place it is written down:
//  1. time advances (scaled by the time scale)
//  2. pending on_start hooks
//  3. trigger contacts: enter / leave
//  4. pointer events: press / release / pointer-enter / pointer-leave
//  5. every-frame hooks
//  6. animation state machines advance and fire their events
//  7. deferred destruction (on_disabled / on_destroyed, memory freed), then a requested scene load
//  8. the key-value store commits this frame's writes
// Drawing follows, outside this call.
void run_frame(Scene& scene, const FrameInput& input);

// The eight steps above, for measuring them. Drawing is timed by whoever draws.
enum class FrameStep {
    time,
    starts,
    trigger_contacts,
    pointer_events,
    frame_hooks,
    animation,
    destruction_and_load,
    store_commit,
};
constexpr int frame_step_count = 8;
const char* frame_step_name(FrameStep step);
using FrameStepTimes = std::array<double, frame_step_count>;  // microseconds of CPU time, by step

// Off by default: a frame then reads no clock. When on, every run_frame times its steps.
void set_frame_step_timing(bool on);
// The last timed frame's steps; zeros before the first.
const FrameStepTimes& last_frame_step_times();

}  // namespace engine
