#include "engine/core/log.h"

#include <cstdio>

namespace engine::log {
namespace {
std::vector<Line>& lines() {
    static std::vector<Line> all;
    return all;
}
bool& echo_flag() {
    static bool echo = true;
    return echo;
}
void write(Level level, std::string_view text) {
    lines().push_back({level, std::string(text)});
    if (echo_flag()) {
        std::fprintf(stderr, "%s%.*s\n", level == Level::warning ? "[warning] " : "",
                     static_cast<int>(text.size()), text.data());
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
    return lines();
}
void clear_capture() {
    lines().clear();
}
void set_echo(bool echo) {
    echo_flag() = echo;
}

bool find(std::string_view needle, std::size_t from, std::size_t* found_at) {
    const auto& all = lines();
    for (std::size_t i = from; i < all.size(); ++i) {
        if (all[i].text.find(needle) != std::string::npos) {
            if (found_at) *found_at = i;
            return true;
        }
    }
    return false;
}

}  // namespace engine::log
