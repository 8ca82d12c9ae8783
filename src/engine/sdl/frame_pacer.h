#pragma once
// Holds the window's loop to the display's rate. Vsync does this where the driver has it; where it
// does not (software drawing, virtual displays) or when a still frame is not presented at all, the
// loop would spin through frames as fast as the CPU allows and drain a phone's battery.
#include <chrono>

namespace engine {

class FramePacer {
public:
    explicit FramePacer(int frames_per_second);
    // Sleeps until the current frame's time slot ends. A frame that ran late starts the next slot at
    // once instead of hurrying to catch up.
    void wait();

private:
    std::chrono::steady_clock::duration period_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace engine
