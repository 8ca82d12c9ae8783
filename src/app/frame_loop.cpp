// The desktop's frame loop; the browser's is in web_platform.cpp.
#include "app/frame_loop.h"

#include "engine/sdl/frame_pacer.h"

namespace mindrooms {

int run_frame_loop(std::unique_ptr<WindowGame> game, int refresh_rate) {
    engine::FramePacer pacer(refresh_rate);
    while (game->step()) pacer.wait();
    return game->finish();
}

}  // namespace mindrooms
