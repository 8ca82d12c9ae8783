/*
 * Plays a script in a window at about sixty frames a second. The frame hook installed on the play
 * context polls input, obeys quit and the debug toggle, then sleeps until the next frame is due. A
 * non-empty result is the reason to stop.
 */
#include "app/play/window_play.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_render_device.h"

namespace mindrooms {

namespace {

struct WindowDriver {
    GameSession* session = nullptr;
    std::unique_ptr<engine::SdlInput> input;
    std::chrono::steady_clock::time_point next_frame = std::chrono::steady_clock::now();

    std::string after_frame(GameSession& game) {
        auto* device = dynamic_cast<engine::SdlRenderDevice*>(&game.render());
        if (!device) return "no window could be opened";
        if (session != &game) {
            // A restart opens a new window.
            input.reset();
            // The input is bound to one device, so the old one is released before this one is
            // made.
            input = std::make_unique<engine::SdlInput>(*device);
            session = &game;
        }
        const engine::InputFrame in = input->poll();
        if (in.quit) return "the window was closed before the script ended";
        if (in.toggle_debug) game.set_debug_overlay(!game.debug_overlay());
        // Added to the last deadline, not to the present time, so small oversleeps do not add up.
        next_frame += std::chrono::microseconds(16667);
        const auto now = std::chrono::steady_clock::now();
        if (next_frame > now) std::this_thread::sleep_until(next_frame);
        else next_frame = now;  // running late: go on from now instead of hurrying to catch up
        return {};
    }
};

}  // namespace

void drive_in_window(PlayContext& play) {
    // Shared ownership keeps the driver alive in the hook after this function returns.
    auto driver = std::make_shared<WindowDriver>();
    play.set_frame_hook([driver](GameSession& game) { return driver->after_frame(game); });
}

}  // namespace mindrooms
