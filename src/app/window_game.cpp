// The window's frame: input, then fixed game frames; shared by the desktop loop and the browser's.
#include "app/window_game.h"

#include <cstdio>

#include "app/exit_codes.h"
#include "engine/core/log.h"
#include "engine/core/scene_state.h"
#include "engine/draw/view_mapping.h"
#include "engine/services/device.h"
#include "engine/sdl/sdl_platform.h"

namespace mindrooms {

std::unique_ptr<WindowGame> WindowGame::create(std::unique_ptr<GameSession> session,
                                               engine::SdlRenderDevice& device, const WindowGameOptions& options,
                                               std::string* error) {
    std::unique_ptr<WindowGame> game(new WindowGame(std::move(session), device, options));
    if (!options.record.empty()) {
        game->recorder_ = Recorder::open(options.record, error);
        if (!game->recorder_) return nullptr;
        game->recorder_->begin(*game->session_);
    }
    return game;
}

WindowGame::WindowGame(std::unique_ptr<GameSession> session, engine::SdlRenderDevice& device,
                       WindowGameOptions options)
    : session_(std::move(session)),
      options_(std::move(options)),
      input_(device),
      clock_(std::chrono::steady_clock::now(), options_.speed) {
    GameSession* raw = session_.get();
    input_.set_background_callback([raw] { raw->commit_store(); });
}

bool WindowGame::step() {
    if (!running_) return false;
    GameSession& session = *session_;
    engine::InputFrame in = input_.poll();
    // Back (Escape) pauses a day in play, else quits like closing the window.
    if (in.back) session.back();
    if (in.quit || engine::Device::quit_requested()) {
        running_ = false;
        return false;
    }
    if (in.toggle_debug) session.set_debug_overlay(!session.debug_overlay());
    if (in.screenshot) {
        const auto path = engine::next_screenshot_path(engine::sdl_save_folder());
        if (session.screenshot(path.string()))
            engine::log::info("Screenshot saved: " + path.string());
        else
            engine::log::warning("Could not save a screenshot as " + path.string());
    }
    for (const engine::PointerEvent& e : in.pointer) {
        engine::Vec2 world = engine::logical_to_world(e.position, session.camera(), session.logical_size());
        queue_.push({e.phase, world});
        session.set_pointer_world(world);
    }
    if (in.hover)
        session.set_pointer_world(engine::logical_to_world(*in.hover, session.camera(), session.logical_size()));
    // The same fixed step as headless play, so a recording replays to the same state.
    const int due = clock_.frames_due(std::chrono::steady_clock::now());
    for (int i = 0; i < due && running_; ++i) {
        const std::vector<engine::WorldPointerEvent> pointer = queue_.take();
        session.frame(pointer, static_cast<float>(FixedStep::kFrameSeconds));
        if (recorder_) recorder_->frame(pointer);
        ++frame_;
        if (!pointer.empty()) {
            pointer_events_ += static_cast<long>(pointer.size());
            last_pointer_frame_ = frame_;
        }
        if (frame_hook_) frame_hook_();
        // A frame that quits the game is its last, as in a script: a recording that goes on past it
        // would have its replay play a frame the window never showed.
        if (engine::Device::quit_requested()) running_ = false;
        if (!options_.screenshot.empty() && frame_ == options_.frames) {
            if (!session.screenshot(options_.screenshot)) {
                std::fprintf(stderr, "mindrooms: could not write the screenshot %s (the log says why)\n",
                             options_.screenshot.c_str());
                status_ = exit_cannot_run;
            }
            running_ = false;
        }
    }
    return running_;
}

int WindowGame::finish() {
    if (finished_) return status_;
    finished_ = true;
    running_ = false;
    if (recorder_) {
        recorder_->finish(engine::hash_scene_state(session_->scene()));
        engine::log::info("Recording written: " + options_.record.string());
    }
    if (options_.print_hash) {
        std::printf("scene state %016llx\n",
                    static_cast<unsigned long long>(engine::hash_scene_state(session_->scene())));
    }
    session_->commit_store();
    return status_;
}

}  // namespace mindrooms
