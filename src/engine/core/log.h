#pragma once
// The engine log: information and warning lines. Every line goes to stderr (unless muted) and into
// an in-memory capture that play scripts and tests read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { info, warning };

struct Line {
    Level level;
    std::string text;
};

void info(std::string_view text);
void warning(std::string_view text);

// Lines written since start (or since clear_capture), oldest first.
const std::vector<Line>& captured();
void clear_capture();
// True when a captured line at index >= from contains `needle`; sets *found_at to its index.
bool find(std::string_view needle, std::size_t from = 0, std::size_t* found_at = nullptr);

// Tests mute stderr; the capture always records.
void set_echo(bool echo);

}  // namespace engine::log
