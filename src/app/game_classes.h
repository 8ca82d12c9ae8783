#pragma once

namespace mindrooms {
// Registers every behaviour class of the engine and the game by name (once, at start-up).
void register_game_classes();
}  // namespace mindrooms
