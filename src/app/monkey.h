#pragma once
// The monkey: random pointer events over the whole screen through the player's input path, from the
// main menu's play, checking every frame that the game stays sound.
#include <cstdint>
#include <string>

#include "app/game_session.h"

namespace mindrooms {

struct MonkeyReport {
    long events = 0;
    long frames = 0;
    int restarts = 0;
    std::size_t objects_start = 0, objects_max = 0;
    long rss_start_kb = 0, rss_end_kb = 0;
    std::uint64_t scene_hash = 0;
    std::string failure;  // empty when every check held
};

// Plays `events` random events (taps, long presses, drags, waits, the back button, going to the
// background and back) with the monkey's own generator seeded by `seed`. Each frame: the frame
// returns, the character gets control back within a bound of game time, the number of objects and
// the memory stay bounded, and a save on disk always opens as one whole save. The back button quits,
// and the monkey starts the game again on the same save, as a player reopening the app.
MonkeyReport run_monkey(const SessionOptions& options, long events, std::uint64_t seed);

// A player's first tap at each start: play on the main menu the game opens on (after one frame, so
// the menu is shown). False when no menu is open. The monkey and the tests of whole demo sessions
// start this way.
bool play_from_main_menu(GameSession& session);

}  // namespace mindrooms
