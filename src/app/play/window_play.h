#pragma once
// A play script in a window: the same fixed step as headless play, paced to real time so a person can
// watch the play-through; it ends with the script, or when the window is closed.
#include "app/play/play_context.h"

namespace mindrooms {

// Makes `play` poll the window every frame and wait out the rest of each 1/60 s.
void drive_in_window(PlayContext& play);

}  // namespace mindrooms
