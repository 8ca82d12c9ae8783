#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include <string>
#include <system_error>

namespace engine {

std::filesystem::path sdl_save_folder() {
    // No organisation part: with one it would be …/Mindrooms/Mindrooms/.
    char* path = SDL_GetPrefPath("", "Mindrooms");
    if (!path) return std::filesystem::current_path();
    std::filesystem::path out(path);
    SDL_free(path);
    // Earlier versions saved one level further down; that save comes along so no game is lost.
    std::error_code ec;
    const std::filesystem::path old_save = out / "Mindrooms" / "save.db";
    if (std::filesystem::is_regular_file(old_save, ec) && !std::filesystem::exists(out / "save.db", ec)) {
        // The database's side files first: a journal left behind would be lost to the moved save.
        for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
            std::filesystem::path from = old_save;
            from += suffix;
            if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, out / ("save.db" + std::string(suffix)), ec);
        }
    }
    return out;
}

std::filesystem::path next_screenshot_path(const std::filesystem::path& folder) {
    for (int n = 1;; ++n) {
        std::filesystem::path path = folder / ("screenshot-" + std::to_string(n) + ".png");
        std::error_code ec;
        if (!std::filesystem::exists(path, ec) && !ec) return path;
        if (ec) return path;  // unreadable folder: writing will report the failure
    }
}

bool sdl_has_display(std::string* why) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *why = std::string("no display found (") + SDL_GetError() + ")";
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    const int displays = SDL_GetNumVideoDisplays();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const bool shows_nothing = driver == "offscreen" || driver == "dummy";
    if (displays >= 1 && (!shows_nothing || (asked && driver == asked))) return true;
    *why = "no display found (SDL video driver \"" + driver + "\")";
    return false;
}

bool sdl_open_url(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
