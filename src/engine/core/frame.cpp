#include "engine/core/frame.h"

#include "engine/animation/animation_system.h"
#include "engine/areas/area_world.h"
#include "engine/services/key_value_store.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

void run_frame(Scene& scene, const FrameInput& input) {
    time::advance(input.seconds);
    scene.run_pending_starts();
    area_world().step();
    pointer_router().dispatch(input.pointer);
    scene.run_frame_hooks();
    animation_system().advance(time::delta(), time::unscaled_delta());
    scene.flush_destroyed();
    scene.perform_requested_load();
    // One transaction for all of the frame's writes, so a save is never half of a frame.
    if (store().has_pending()) store().commit();
}

}  // namespace engine
