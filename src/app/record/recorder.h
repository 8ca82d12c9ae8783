#pragma once
// Writes what a player does in a window as a play script: the seed, the language and the save the game
// started with, then taps, drags and the frames between them, so a bug seen by hand replays headless.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/areas/pointer_router.h"

namespace mindrooms {

class GameSession;

class Recorder {
public:
    // Null with *error set when the file cannot be written.
    static std::unique_ptr<Recorder> open(const std::filesystem::path& file, std::string* error);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Before the first frame: how the game was started.
    void begin(const GameSession& session);
    // After each frame, with the pointer event that frame had (none or one).
    void frame(const std::vector<engine::WorldPointerEvent>& events);
    // At the end: the frames since the last event and the digest the replay should reach.
    void finish(std::uint64_t digest);
    const std::filesystem::path& file() const { return file_; }

private:
    Recorder() = default;
    void line(const std::string& text);
    void flush_wait();
    void flush_press();

    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
    long frames_ = 0;
    long waiting_ = 0;  // empty frames not yet written
    // A press is held one frame: followed at once by its release on the same point, it is a tap.
    std::optional<engine::Vec2> press_;
};

}  // namespace mindrooms
