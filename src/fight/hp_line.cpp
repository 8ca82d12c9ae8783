#include "fight/hp_line.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace fight {

void scale_hp_line(engine::Object* line, int current, int maximum) {
    engine::Object* bar = line ? line->find_child("LineHP") : nullptr;
    if (!bar) return;
    // 36 / (maximum / current), written without the division by zero at 0 hit points; a bar never
    // turns inside out below 0.
    float width = maximum > 0 ? 36.0f * static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
    width = std::max(width, 0.0f);
    bar->set_local_scale({width, 1, 1});
}

}  // namespace fight
