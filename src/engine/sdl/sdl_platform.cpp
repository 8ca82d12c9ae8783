#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

namespace engine {

std::filesystem::path sdl_save_folder() {
    char* path = SDL_GetPrefPath("Mindrooms", "Mindrooms");
    if (!path) return std::filesystem::current_path();
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

bool sdl_open_url(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
