#pragma once
// Routes the pointer (mouse and touch are one pointer) to click areas.
#include <vector>

#include "engine/math.h"

namespace engine {

enum class PointerPhase { press, move, release };

struct PointerEvent {
    PointerPhase phase = PointerPhase::press;
    Vec2 world;  // the pointer in world units
};

class PointerRouter {
public:
    void dispatch(const std::vector<PointerEvent>& events);
    void reset();
};

PointerRouter& pointer_router();

}  // namespace engine
