#pragma once
// Routes the pointer (mouse and touch are one pointer) to click areas.
#include <vector>

#include "engine/math.h"
#include "engine/pointer_phase.h"

namespace engine {

// The pointer in world units (the platform's events are in logical pixels; the app maps them).
struct WorldPointerEvent {
    PointerPhase phase = PointerPhase::press;
    Vec2 world;
};

class PointerRouter {
public:
    void dispatch(const std::vector<WorldPointerEvent>& events);
    void reset();
};

PointerRouter& pointer_router();

}  // namespace engine
