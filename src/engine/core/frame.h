#pragma once
// One frame of the game, in the engine's frame order.
#include <vector>

#include "engine/areas/pointer_router.h"

namespace engine {

class Scene;

struct FrameInput {
    float seconds = 1.0f / 60.0f;  // unscaled frame time
    std::vector<WorldPointerEvent> pointer;
};

// The frame order, the one place it is written down:
//  1. time advances (scaled by the time scale)
//  2. pending on_start hooks
//  3. trigger contacts: enter / leave
//  4. pointer events: press / release / pointer-enter / pointer-leave
//  5. every-frame hooks
//  6. animation state machines advance and fire their events
//  7. deferred destruction (on_disabled / on_destroyed, memory freed), then a requested scene load
//  8. the key-value store commits this frame's writes
// Drawing follows, outside this call.
void run_frame(Scene& scene, const FrameInput& input);

}  // namespace engine
