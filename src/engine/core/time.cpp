/*
 * Keeps the shared clock: a new scale takes effect at the next advance, and negative scales become
 * 0, which stops scaled time.
 */
#include "engine/core/time.h"

namespace engine::time {

using detail::clock;

void set_scale(float s) {
    clock.scale = s < 0 ? 0 : s;
}

void advance(float unscaled_seconds) {
    clock.unscaled_delta = unscaled_seconds;
    clock.delta = unscaled_seconds * clock.scale;
    clock.since_start += clock.delta;
    clock.unscaled_since_start += unscaled_seconds;
    ++clock.frames;
}

void reset() {
    clock = detail::Clock{};
}

}  // namespace engine::time
