/*
 * Keeps recent log lines in memory and copies them to stderr and an optional file. Both levels go
 * through write, which updates one shared State that the queries read. Lines are numbered from the
 * last clear_capture, and a line keeps its number when older ones are discarded.
 */
#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::log {
namespace {
struct State {
    std::vector<Line> lines;
    std::size_t dropped = 0;   // lines before lines.front()
    std::size_t warnings = 0;  // since clear_capture
    bool echo = true;
    bool verbose = false;
    std::FILE* file = nullptr;
};
// Never destroyed: static destructors that run late (a last save at exit) may still write a line.
// Each line is flushed, so the file loses nothing when the process ends.
State& state() {
    static State* s = new State;
    return *s;
}
void write(Level level, std::string_view text) {
    State& s = state();
    // At the limit the older half goes in one erase, so the cost of shifting is paid rarely rather
    // than on every line. If 1000 lines were held, 500 would go and dropped would rise by 500, so
    // the line now at index 0 is still number 500.
    if (s.lines.size() >= kCaptureLimit) {
        const std::size_t half = s.lines.size() / 2;
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(half));
        s.dropped += half;
    }
    s.lines.push_back({level, std::string(text)});
    if (level == Level::warning) ++s.warnings;
    const char* prefix = level == Level::warning ? "[warning] " : "";
    // A string_view need not end in a null, so the length is passed as the precision of %.*s.
    const int size = static_cast<int>(text.size());
    // Info lines need both echo and verbose to reach stderr, warnings only echo. The file below
    // takes both levels regardless.
    if (s.echo && (s.verbose || level == Level::warning))
        std::fprintf(stderr, "%s%.*s\n", prefix, size, text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix, size, text.data());
        // A game killed at any moment still leaves its last lines in the file.
        std::fflush(s.file);
    }
}
}  // namespace

void info(std::string_view text) {
    write(Level::info, text);
}
void warning(std::string_view text) {
    write(Level::warning, text);
}
const std::vector<Line>& captured() {
    return state().lines;
}
// Numbering restarts at 0, so line numbers saved earlier no longer apply. Echo, verbose and the
// open file are left alone.
void clear_capture() {
    State& s = state();
    s.lines.clear();
    s.dropped = 0;
    s.warnings = 0;
}
std::size_t line_count() {
    return state().dropped + state().lines.size();
}
std::size_t warning_count() {
    return state().warnings;
}
// The pointer leads into the vector, so a later write or clear can invalidate it.
const Line* line_at(std::size_t number) {
    const State& s = state();
    // Testing against dropped first keeps the unsigned subtraction from wrapping.
    if (number < s.dropped || number - s.dropped >= s.lines.size()) return nullptr;
    return &s.lines[number - s.dropped];
}
void set_echo(bool echo) {
    state().echo = echo;
}
void set_verbose(bool verbose) {
    state().verbose = verbose;
}

// The previous file is closed before the new one is opened, so a failed open leaves no log file at
// all. An empty path just stops file logging, and an existing file is truncated.
bool set_file(const std::filesystem::path& path, std::string* error) {
    State& s = state();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file && error) *error = "cannot write the log file " + path.string() + ": " + std::strerror(errno);
    return s.file != nullptr;
}

bool find(std::string_view needle, std::size_t from, std::size_t* found_at) {
    const State& s = state();
    // Here from is a line number, not an index. With 10 lines dropped, from 12 starts at index 2,
    // and from 3 starts at index 0, the oldest line still held.
    for (std::size_t i = from > s.dropped ? from - s.dropped : 0; i < s.lines.size(); ++i) {
        if (s.lines[i].text.find(needle) != std::string::npos) {
            if (found_at) *found_at = i + s.dropped;
            return true;
        }
    }
    return false;
}

}  // namespace engine::log
