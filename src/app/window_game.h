#pragma once
// The game in a window, one display frame at a time. The desktop calls step() in a loop; a browser
// cannot block, so its animation frames call the same step(). Both play the same fixed 1/60 s frames.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/record/fixed_step.h"
#include "app/record/recorder.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_render_device.h"

namespace mindrooms {

struct WindowGameOptions {
    std::string screenshot;  // written at frame `frames`, which then ends the game
    int frames = 60;
    std::filesystem::path record;
    bool print_hash = false;
    double speed = 1;  // game time per real second
};

class WindowGame {
public:
    // Null with the reason and the exit status when the recording cannot be opened.
    static std::unique_ptr<WindowGame> create(std::unique_ptr<GameSession> session, engine::SdlRenderDevice& device,
                                              const WindowGameOptions& options, std::string* error);
    // Input of this display frame, then the game frames real time has brought. False once the game
    // has ended (quit, or the screenshot frame was written); finish() then gives the exit status.
    bool step();
    // Closes the recording, prints the digest and commits the save; the exit status.
    int finish();

    GameSession& session() { return *session_; }
    // Game frames played, pointer events they took, and the frame that took the last one (0: none yet).
    long frames_played() const { return frame_; }
    long pointer_events() const { return pointer_events_; }
    long last_pointer_frame() const { return last_pointer_frame_; }
    // Called after every game frame (a display frame may play several).
    void set_frame_hook(std::function<void()> hook) { frame_hook_ = std::move(hook); }

private:
    WindowGame(std::unique_ptr<GameSession> session, engine::SdlRenderDevice& device, WindowGameOptions options);

    std::unique_ptr<GameSession> session_;
    WindowGameOptions options_;
    engine::SdlInput input_;
    std::unique_ptr<Recorder> recorder_;
    std::function<void()> frame_hook_;
    FixedStep clock_;
    PointerQueue queue_;
    long frame_ = 0;
    long pointer_events_ = 0;
    long last_pointer_frame_ = 0;
    int status_ = 0;
    bool running_ = true;
    bool finished_ = false;
};

}  // namespace mindrooms
