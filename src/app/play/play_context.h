#pragma once
// What a running play script holds: the game (started at the first step that needs it, started again
// by `restart`), the pointer, the log position and the phone's state. Steps reach the game only here.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/areas/pointer_router.h"
#include "engine/core/math.h"

namespace engine {
class Object;
}

namespace mindrooms {

class PlayContext {
public:
    using SessionFactory = std::function<std::unique_ptr<GameSession>(const SessionOptions&, std::string*)>;
    // Runs after every frame; returns why the script must stop (a closed window), else "".
    using FrameHook = std::function<std::string(GameSession&)>;

    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Longer than any scene of the game; a longer wait is a typo, not a wait.
    static constexpr double kMaxWaitSeconds = 3600;

    explicit PlayContext(SessionOptions options);
    ~PlayContext();
    PlayContext(const PlayContext&) = delete;
    PlayContext& operator=(const PlayContext&) = delete;

    void set_session_factory(SessionFactory factory) { factory_ = std::move(factory); }
    // Answers about a game that something else plays (a window driven by real input): steps read it,
    // never play a frame of it, and a wait holds or not at once.
    void observe(GameSession* live);
    void set_frame_hook(FrameHook hook) { frame_hook_ = std::move(hook); }

    // The game, started now if it is not running. Null with `problem` set when it cannot start (then
    // content_error() says why) or has quit.
    GameSession* game(std::string& problem);
    // The last game, running or quit; null before the first start.
    GameSession* session() { return observed_ ? observed_ : session_.get(); }
    bool started() const { return observed_ || session_ != nullptr; }
    // What kept the content from loading; "" when it loaded.
    const std::string& content_error() const { return content_error_; }

    // One frame of the fixed step with these pointer events; "" or why no frame could run.
    std::string frame(const std::vector<engine::WorldPointerEvent>& events = {});
    // Frames until `done` holds (checked before each), at most `limit` seconds; true when it held.
    bool run_until(const std::function<bool()>& done, double limit, std::string& problem);

    // Quits the game as a player closing the app (the store is committed); the next step that needs
    // the game starts it again on the same store.
    void restart();
    // Options of the next start (set_store, force_random, seed and language write here).
    SessionOptions& next_start() { return next_; }

    // An object by scene path (below `within` unless it starts with '/'), "tag:NAME" or "name:NAME".
    engine::Object* find(const std::string& what);
    std::string full_path(const std::string& what) const;

    // Where relative screenshot names go.
    void set_output_folder(std::filesystem::path folder) { output_folder_ = std::move(folder); }
    const std::filesystem::path& output_folder() const { return output_folder_; }

    // State the steps share.
    std::size_t log_cursor = 0;
    engine::Vec2 pointer;
    bool pointer_down = false;
    std::string within;
    std::string background_since;  // the step that sent the game to the background; "" in front
    std::string quit_at;           // the step after which the game quit; "" while it runs
    std::string forced_at;         // the last force_random, while its values are not all drawn
    std::vector<std::string> files_written;  // screenshots, by full path, for the run's summary
    // Prints every pointer event, log line and restart on standard output, so a driver playing the
    // same taps in a window learns where and when to click.
    bool trace_pointer = false;

private:
    SessionOptions first_;  // the command line's options
    SessionOptions next_;
    SessionFactory factory_;
    FrameHook frame_hook_;
    std::unique_ptr<GameSession> session_;
    GameSession* observed_ = nullptr;
    bool running_ = false;
    std::string content_error_;
    std::filesystem::path output_folder_ = ".";
    std::string current_step_;  // for quit_at
    long frames_played_ = 0;    // since the script began, across restarts
    std::size_t traced_lines_ = 0;  // log lines already printed by trace_pointer

    void print_pointer(const GameSession& game, const std::vector<engine::WorldPointerEvent>& events) const;
    // The log lines the frame wrote, on the same timeline as the pointer.
    void print_log_lines();

    friend class StepScope;

public:
    // The step now running, for messages about later steps.
    void set_current_step(std::string where) { current_step_ = std::move(where); }
};

}  // namespace mindrooms
