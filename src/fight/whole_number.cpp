/*
 * Accepts a text only if from_chars consumes all of it: "12" gives 12, while "3a", " 3" and
 * numbers beyond int give none.
 */
#include "fight/whole_number.h"

#include <charconv>

namespace fight {

std::optional<int> whole_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace fight
