#pragma once
// The engine log: information and warning lines. Every line goes into an in-memory capture that play
// scripts and tests read, and into the log file when one is open; the terminal shows warnings, and
// information lines too when verbose.
#include <cstddef>
#include <filesystem>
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

// The capture keeps the latest lines only, so a long run's memory stays bounded: past this many the
// older half is dropped.
inline constexpr std::size_t kCaptureLimit = 20000;

// The kept lines written since start (or since clear_capture), oldest first.
const std::vector<Line>& captured();
void clear_capture();
// Numbers count every line since clear_capture, dropped ones too: the number the next line gets, and
// how many warnings there were.
std::size_t line_count();
std::size_t warning_count();
// True when a kept line numbered >= from contains `needle`; sets *found_at to its number.
bool find(std::string_view needle, std::size_t from = 0, std::size_t* found_at = nullptr);
// The kept line of that number, or nullptr when it was dropped or not yet written.
const Line* line_at(std::size_t number);

// Tests mute the terminal; the capture and the file always record.
void set_echo(bool echo);
// Information lines reach the terminal too (off by default: a player sees warnings only).
void set_verbose(bool verbose);
// Writes every later line to `path` as well, replacing the file; an empty path closes it. False with
// *error set when the file cannot be opened (the log then goes on without one).
bool set_file(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine::log
