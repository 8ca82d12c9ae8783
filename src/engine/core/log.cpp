#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::log {
namespace {
struct State {
    std::vector<Line> lines;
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
    s.lines.push_back({level, std::string(text)});
    const char* prefix = level == Level::warning ? "[warning] " : "";
    const int size = static_cast<int>(text.size());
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
void clear_capture() {
    state().lines.clear();
}
void set_echo(bool echo) {
    state().echo = echo;
}
void set_verbose(bool verbose) {
    state().verbose = verbose;
}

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
    const auto& all = state().lines;
    for (std::size_t i = from; i < all.size(); ++i) {
        if (all[i].text.find(needle) != std::string::npos) {
            if (found_at) *found_at = i;
            return true;
        }
    }
    return false;
}

}  // namespace engine::log
