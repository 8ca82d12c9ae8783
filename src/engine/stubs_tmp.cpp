// Placeholders until the pointer, area and animation systems land.
#include "engine/area_world.h"
#include "engine/pointer_router.h"

namespace engine {
void PointerRouter::dispatch(const std::vector<WorldPointerEvent>&) {}
void PointerRouter::reset() {}
PointerRouter& pointer_router() {
    static PointerRouter r;
    return r;
}
void AreaWorld::step() {}
void AreaWorld::reset() {}
AreaWorld& area_world() {
    static AreaWorld w;
    return w;
}
}  // namespace engine
