#include "engine/core/time.h"

namespace engine::time {
namespace {
struct Clock {
    float delta = 0, unscaled_delta = 0, scale = 1;
    double since_start = 0, unscaled_since_start = 0;
    std::uint64_t frames = 0;
};
Clock clock;
}  // namespace

float delta() {
    return clock.delta;
}
float unscaled_delta() {
    return clock.unscaled_delta;
}
float scale() {
    return clock.scale;
}
void set_scale(float s) {
    clock.scale = s < 0 ? 0 : s;
}
double since_start() {
    return clock.since_start;
}
double unscaled_since_start() {
    return clock.unscaled_since_start;
}
std::uint64_t frame_count() {
    return clock.frames;
}

void advance(float unscaled_seconds) {
    clock.unscaled_delta = unscaled_seconds;
    clock.delta = unscaled_seconds * clock.scale;
    clock.since_start += clock.delta;
    clock.unscaled_since_start += unscaled_seconds;
    ++clock.frames;
}

void reset() {
    clock = Clock{};
}

}  // namespace engine::time
