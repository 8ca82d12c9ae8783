#pragma once
// Trigger and click areas.

namespace engine {

class AreaWorld {
public:
    // Reports enter / leave once per change of overlap.
    void step();
    void reset();
};

AreaWorld& area_world();

}  // namespace engine
