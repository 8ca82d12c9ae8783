#pragma once
// The window's game clock and its pointer: the game advances in frames of exactly 1/60 s, as headless
// play does, and each frame takes at most one pointer event, as a play script gives them. So what a
// window plays, a script can replay to the same state.
#include <chrono>
#include <deque>
#include <vector>

#include "engine/areas/pointer_router.h"

namespace mindrooms {

class FixedStep {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // After a stall (a window drag, a breakpoint) the game slows down instead of jumping ahead.
    static constexpr int kMaxFramesAtOnce = 4;

    // `speed`: game seconds a real second brings (1 for a player; a tool driving the window may play
    // faster). The frames stay 1/60 s of game time, so a recording replays the same.
    explicit FixedStep(std::chrono::steady_clock::time_point start, double speed = 1)
        : last_(start), speed_(speed) {}
    // Frames real time has brought since the last call.
    int frames_due(std::chrono::steady_clock::time_point now);

private:
    std::chrono::steady_clock::time_point last_;
    double speed_;
    double owed_ = 0;  // seconds not yet played
};

class PointerQueue {
public:
    // Moves of a pointer that is up change nothing in the game and are dropped; moves in a row keep
    // only the last, so a fast drag does not lag behind the finger.
    void push(const engine::WorldPointerEvent& event);
    // This frame's event: none or one.
    std::vector<engine::WorldPointerEvent> take();

private:
    std::deque<engine::WorldPointerEvent> queue_;
    bool down_ = false;  // as the queued events leave it
};

}  // namespace mindrooms
