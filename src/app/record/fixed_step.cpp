#include "app/record/fixed_step.h"

#include <algorithm>

namespace mindrooms {

int FixedStep::frames_due(std::chrono::steady_clock::time_point now) {
    owed_ += std::chrono::duration<double>(now - last_).count();
    last_ = now;
    const int due = static_cast<int>(owed_ / kFrameSeconds);
    owed_ -= due * kFrameSeconds;
    if (due > kMaxFramesAtOnce) {
        owed_ = 0;
        return kMaxFramesAtOnce;
    }
    return due;
}

void PointerQueue::push(const engine::WorldPointerEvent& event) {
    using engine::PointerPhase;
    if (event.phase == PointerPhase::move) {
        if (!down_) return;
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
