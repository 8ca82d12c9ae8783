#pragma once
// One running game: the devices, the loaded content, the scene and the frame loop around them. The
// windowed app and the headless play scripts drive the same session.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/areas/pointer_router.h"
#include "engine/draw/view_mapping.h"

namespace engine {
class AudioDevice;
class Content;
class FontTextMeasure;
class RenderDevice;
class Scene;
}  // namespace engine

namespace mindrooms {

struct SessionOptions {
    std::filesystem::path content = "content";
    bool headless = false;
    // Headless runs draw nothing unless pixels are needed (screenshots); then SDL's offscreen driver.
    bool need_pixels = false;
    bool software_renderer = false;
    std::optional<std::uint64_t> seed;
    std::string language;  // "ru", "en" or "" for the device's
    // The save file. Empty: the per-user save folder for a window, memory only for headless runs.
    std::filesystem::path store;
    // A play script watched in a window keeps its save in memory, away from the player's (unless --store).
    bool script_save_in_memory = false;
    bool fresh_save = false;  // start with an empty save (the old file is kept aside, not deleted)
    // Written into the store before the content loads (a play script's set_store before a start).
    std::vector<std::pair<std::string, std::variant<int, float, std::string>>> preset_store;
    // The first random draws of the game (a play script's force_random before a start).
    std::vector<double> forced_draws;
    engine::PixelSize window{1280, 720};
    bool debug_overlay = false;
};

class GameSession {
public:
    // Null with *error set when content or devices cannot be set up. No hook has run then.
    static std::unique_ptr<GameSession> create(const SessionOptions& options, std::string* error);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One frame of the game, then its sound and its picture.
    void frame(const std::vector<engine::WorldPointerEvent>& pointer, float seconds);

    engine::Scene& scene();
    engine::RenderDevice& render();
    bool draws_pixels() const;
    // The camera of the last drawn frame (maps the pointer into the world).
    const engine::CameraView& camera() const { return draw_list_.camera; }
    engine::PixelSize logical_size() const;
    bool screenshot(const std::string& png_path);
    void set_debug_overlay(bool on) { debug_overlay_ = on; }
    // Where the pointer was last seen, for the overlay's "under the pointer" line.
    void set_pointer_world(engine::Vec2 world) { pointer_world_ = world; }
    bool debug_overlay() const { return debug_overlay_; }
    // Commits pending saves (end of frame, quit, going to the background). Safe from another
    // thread: phones announce the background from their own, and this then waits for the frame.
    void commit_store();
    // The options the game runs with; `seed` is the one it was seeded with, also when chosen here.
    const SessionOptions& options() const { return options_; }
    // The phone's back button (Escape): opens and closes the pause panel while a day is in play,
    // and quits, as closing the window, when there is nothing to pause.
    void back();

private:
    GameSession() = default;
    SessionOptions options_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::AudioDevice> audio_;
    std::unique_ptr<engine::RenderDevice> render_;
    // Where nothing draws, text is still measured with the font a window would draw it with.
    std::unique_ptr<engine::FontTextMeasure> font_measure_;
    std::unique_ptr<engine::Content> content_;
    engine::DrawList draw_list_;
    bool debug_overlay_ = false;
    double frame_time_average_ = 0;
    std::optional<engine::Vec2> pointer_world_;
    // Held through a frame and a commit, so a commit from the background hook never sees a frame's
    // writes half done. Recursive, should a platform send the event from inside a frame.
    std::recursive_mutex frame_mutex_;
};

}  // namespace mindrooms
