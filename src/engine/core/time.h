#pragma once
// Game time. The frame loop advances it once a frame; the scaled delta is 0 while the game is paused.
#include <cstdint>

namespace engine::time {

namespace detail {
struct Clock {
    float delta = 0, unscaled_delta = 0, scale = 1;
    double since_start = 0, unscaled_since_start = 0;
    std::uint64_t frames = 0;
};
// Read inline: behaviours ask for the frame time every frame, thousands of times.
inline Clock clock;
}  // namespace detail

inline float delta() {  // this frame's time in seconds, times the time scale
    return detail::clock.delta;
}
inline float unscaled_delta() {  // this frame's time in seconds
    return detail::clock.unscaled_delta;
}
inline float scale() {
    return detail::clock.scale;
}
void set_scale(float scale);
inline double since_start() {  // scaled seconds since start
    return detail::clock.since_start;
}
inline double unscaled_since_start() {
    return detail::clock.unscaled_since_start;
}
inline std::uint64_t frame_count() {
    return detail::clock.frames;
}

void advance(float unscaled_seconds);
void reset();

}  // namespace engine::time
