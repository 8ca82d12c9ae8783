#pragma once
// Turns the scene into the frame's draw list: the live camera, sprites and text labels.
#include "engine/draw/draw_list.h"

namespace engine {

class Scene;

struct DrawOptions {
    bool debug_areas = false;  // outlines of trigger and click areas, and the game's own outlines
};

// Fills `out` (cleared first). The first live Camera in hierarchy order gives the view.
void collect_draw_list(const Scene& scene, const DrawOptions& options, DrawList& out);

}  // namespace engine
