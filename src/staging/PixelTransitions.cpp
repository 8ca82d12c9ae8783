/*
 * Shifts MoveObj by one pixel along one axis for each event call; without a MoveObj nothing
 * happens.
 */
#include "staging/PixelTransitions.h"

#include "engine/core/object.h"

namespace {
// One pixel as a fraction of a unit: 1 / 36 is about 0.0277778, so 36 calls with the same
// direction add up to one unit.
constexpr float kPixel = 0.0277778f;
}

void PixelTransitions::PixelTransition(int dim) {
    engine::Object* o = MoveObj.get();
    if (!o) return;
    engine::Vec3 d;
    switch (dim) {
        case 1:
            d = {0, -kPixel, 0};
            break;
        case 2:
            d = {kPixel, 0, 0};
            break;
        case 3:
            d = {0, kPixel, 0};
            break;
        case 4:
            d = {-kPixel, 0, 0};
            break;
        default:
            return;
    }
    o->translate_local(d);
}

void PixelTransitions::describe(engine::ClassBuilder<PixelTransitions>& c) {
    c.field("MoveObj", &PixelTransitions::MoveObj);
    c.event("PixelTransition", &PixelTransitions::PixelTransition);
}
