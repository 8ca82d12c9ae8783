/*
 * Paces a loop by sleeping to successive deadlines one period apart.
 */
#include "engine/sdl/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

// The clamp keeps a rate of 0 from dividing by zero.
FramePacer::FramePacer(int frames_per_second)
    : period_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / std::clamp(frames_per_second, 1, 1000)))),
      next_(std::chrono::steady_clock::now() + period_) {}

void FramePacer::wait() {
    const auto now = std::chrono::steady_clock::now();
    if (now >= next_) {
        next_ = now + period_;
        return;
    }
    std::this_thread::sleep_until(next_);
    // Counted from the deadline, not the wake-up time, so oversleeping does not add up.
    next_ += period_;
}

}  // namespace engine
