#pragma once
// Runs a window's game until it ends. The desktop loops here, paced to the display; a browser cannot
// block, so there the page's animation frames drive the same step and this returns at once.
#include <memory>

#include "app/window_game.h"

namespace mindrooms {

// The exit status once the game has ended; in a browser exit_ok while it goes on playing. With `probe`
// the desktop answers questions on standard input between frames (see record/window_probe.h).
int run_frame_loop(std::unique_ptr<WindowGame> game, int refresh_rate, bool probe = false);

}  // namespace mindrooms
