#pragma once
// Game time. The frame loop advances it once a frame; the scaled delta is 0 while the game is paused.
#include <cstdint>

namespace engine::time {

float delta();           // this frame's time in seconds, times the time scale
float unscaled_delta();  // this frame's time in seconds
float scale();
void set_scale(float scale);
double since_start();  // scaled seconds since start
double unscaled_since_start();
std::uint64_t frame_count();

void advance(float unscaled_seconds);
void reset();

}  // namespace engine::time
