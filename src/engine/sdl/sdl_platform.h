#pragma once
// Platform services that only SDL knows: the per-user save folder and opening web addresses.
#include <filesystem>
#include <string>

namespace engine {

// The per-user folder for saves and screenshots (created if missing); the working folder if SDL has none.
std::filesystem::path sdl_save_folder();
// folder/screenshot-N.png with the smallest N from 1 whose file does not exist yet, so screenshots of
// earlier runs are kept.
std::filesystem::path next_screenshot_path(const std::filesystem::path& folder);
// Whether a window can be shown. Without a display SDL may still start a driver that shows nothing
// ("offscreen", "dummy"); that counts as no display unless SDL_VIDEODRIVER asked for it. On false,
// *why says what was found.
bool sdl_has_display(std::string* why);
// Hands an (already checked) address to the system's browser.
bool sdl_open_url(const std::string& url);

}  // namespace engine
