/*
 * Turns uneven real time into whole game frames and hands out queued pointer events one at a time.
 */
#include "app/record/fixed_step.h"

#include <algorithm>
#include <cmath>

namespace mindrooms {

int FixedStep::frames_due(std::chrono::steady_clock::time_point now) {
    owed_ += std::chrono::duration<double>(now - last_).count() * speed_;
    last_ = now;
    const int due = static_cast<int>(owed_ / kFrameSeconds);
    // The remainder carries over: 0.04 s at speed 1 gives 2 frames and leaves about 0.0067 s.
    owed_ -= due * kFrameSeconds;
    // The cap grows with speed: 4 frames at speed 1, 10 at 2.5.
    const int most = std::max(kMaxFramesAtOnce, static_cast<int>(std::ceil(kMaxFramesAtOnce * speed_)));
    if (due > most) {
        owed_ = 0;
        return most;
    }
    return due;
}

void PointerQueue::push(const engine::WorldPointerEvent& event) {
    using engine::PointerPhase;
    if (event.phase == PointerPhase::move) {
        if (!down_) return;
        // Only neighbouring moves merge, so presses and releases keep their order.
        if (!queue_.empty() && queue_.back().phase == PointerPhase::move) {
            queue_.back() = event;
            return;
        }
    }
    if (event.phase == PointerPhase::press) down_ = true;
    if (event.phase == PointerPhase::release) down_ = false;
    queue_.push_back(event);
}

std::vector<engine::WorldPointerEvent> PointerQueue::take() {
    if (queue_.empty()) return {};
    std::vector<engine::WorldPointerEvent> out{queue_.front()};
    queue_.pop_front();
    return out;
}

}  // namespace mindrooms
