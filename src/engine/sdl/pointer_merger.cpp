/*
 * Merges mouse and finger input into one stream of canvas events, queued until take_events empties
 * it. A press sets the owner, and until release or cancel only that source's moves count.
 */
#include "engine/sdl/pointer_merger.h"

#include <utility>

namespace engine {

void PointerMerger::set_view(PixelSize window, PixelSize logical) {
    window_ = window;
    logical_ = logical;
}

void PointerMerger::press(Source source, Vec2 window_px) {
    if (down_) return;  // a second finger (or the mouse during a touch) does not steal the pointer
    const auto p = window_to_logical(window_px, window_, logical_);
    // A press in a band claims nothing, so its later moves and release are dropped too.
    if (!p) return;
    down_ = true;
    owner_ = source;
    last_ = *p;
    events_.push_back({PointerPhase::press, last_});
}

void PointerMerger::move(Source source, Vec2 window_px) {
    if (!down_ || !(source == owner_)) return;
    last_ = window_to_logical_clamped(window_px, window_, logical_);
    events_.push_back({PointerPhase::move, last_});
}

void PointerMerger::release(Source source, Vec2 window_px) {
    if (!down_ || !(source == owner_)) return;
    last_ = window_to_logical_clamped(window_px, window_, logical_);
    down_ = false;
    events_.push_back({PointerPhase::release, last_});
}

// Uses the last known position, as there is no new one; the real release arriving later is ignored
// because down_ is false.
void PointerMerger::cancel() {
    if (!down_) return;
    down_ = false;
    events_.push_back({PointerPhase::release, last_});
}

std::vector<PointerEvent> PointerMerger::take_events() {
    return std::exchange(events_, {});
}

}  // namespace engine
