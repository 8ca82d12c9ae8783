// The browser's side of the app: the page's animation frames drive the game, and the save folder,
// kept in the browser's storage, is copied out after each save and when the page is hidden.
#include <emscripten.h>

#include <memory>

#include "app/exit_codes.h"
#include "app/frame_loop.h"
#include "engine/services/key_value_store.h"

namespace mindrooms {
namespace {

// The page lives until it is closed: the game is never destroyed, only finished.
WindowGame* live_game = nullptr;
std::uint64_t copied_commits = 0;

// The save folder is the page's own (web/index.html mounts it): it copies the files out, one copy at a time.
void copy_saves_out() {
    copied_commits = engine::KeyValueStore::file_commits();
    EM_ASM({
        if (Module.mindroomsSaveToStorage) Module.mindroomsSaveToStorage();
    });
}

void frame(void*) {
    const bool going = live_game->step();
    // Drawn frames for the page (its loading text, the browser check's waits and start time).
    EM_ASM({
        Module.mindroomsFrames = (Module.mindroomsFrames || 0) + 1;
        if (Module.mindroomsFrames == 1) {
            Module.mindroomsFirstFrame = performance.now();
            if (Module.mindroomsStarted) Module.mindroomsStarted();
        }
    });
    if (engine::KeyValueStore::file_commits() != copied_commits) copy_saves_out();
    if (going) return;
    live_game->finish();
    copy_saves_out();
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.mindroomsEnded) Module.mindroomsEnded();
    });
}

}  // namespace

int run_frame_loop(std::unique_ptr<WindowGame> game, int, bool) {
    live_game = game.release();
    copied_commits = engine::KeyValueStore::file_commits();
    // At the display's rate, from requestAnimationFrame; returns to the page at once.
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
    return exit_ok;
}

}  // namespace mindrooms

// The page calls this when it is hidden (another tab, the home screen, the phone locked): the
// browser may discard it from there without another word.
extern "C" EMSCRIPTEN_KEEPALIVE void mindrooms_page_hidden() {
    if (!mindrooms::live_game) return;
    mindrooms::live_game->session().commit_store();
    mindrooms::copy_saves_out();
}
