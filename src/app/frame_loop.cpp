// The desktop's frame loop; the browser's is in web_platform.cpp.
#include "app/frame_loop.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "app/record/window_probe.h"
#include "engine/sdl/frame_pacer.h"

namespace mindrooms {

int run_frame_loop(std::unique_ptr<WindowGame> game, int refresh_rate, bool probe) {
    engine::FramePacer pacer(refresh_rate);
    std::optional<WindowProbe> questions;
    WindowGame& g = *game;
    // Reads the counters afresh at each call, so the hook and the loop both answer with current
    // numbers.
    const auto clock = [&g] { return ProbeClock{g.frames_played(), g.pointer_events(), g.last_pointer_frame()}; };
    if (probe) {
        questions.emplace(STDIN_FILENO, stdout);
        // The hook refers to `questions` and `clock` on this stack, so the game must not step
        // after this function returns.
        game->set_frame_hook([&] { questions->after_frame(g.session(), clock()); });
    }
    while (game->step()) {
        if (questions) questions->answer_waiting(g.session(), clock());
        pacer.wait();
    }
    return game->finish();
}

}  // namespace mindrooms
