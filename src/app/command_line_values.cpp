/*
 * Turns command-line text into numbers, refusing anything that is not exactly a value. Both public
 * readers go through one digits-only template, and the window size adds its own shape and limits.
 * On refusal they return nullopt and write through `error`, which must not be null.
 */
#include "app/command_line_values.h"

#include <charconv>
#include <limits>

namespace mindrooms {

namespace {

constexpr int min_width = 160, min_height = 90, max_side = 16384;

// Digits only, all of the text: a sign ("-1" would wrap), spaces and trailing junk are refused, and so
// is a number that does not fit.
template <class T>
std::optional<T> whole_number(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    T value{};
    // from_chars stops at the first character that is no digit: "12a" gives 12 with `end` short of
    // the text, which the next line refuses.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<engine::PixelSize> parse_window_size(const std::string& text, std::string* error) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" as the height, which whole_number
    // refuses.
    const std::size_t x = text.find('x');
    const auto w = x == std::string::npos ? std::nullopt : whole_number<int>(std::string_view(text).substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : whole_number<int>(std::string_view(text).substr(x + 1));
    if (!w || !h) {
        *error = "expects WIDTHxHEIGHT, e.g. 1280x720; got \"" + text + "\"";
        return std::nullopt;
    }
    if (*w < min_width || *h < min_height || *w > max_side || *h > max_side) {
        *error = "a window from " + std::to_string(min_width) + "x" + std::to_string(min_height) + " to " +
                 std::to_string(max_side) + "x" + std::to_string(max_side) + "; got " + text;
        return std::nullopt;
    }
    return engine::PixelSize{*w, *h};
}

std::optional<std::uint64_t> parse_seed(const std::string& text, std::string* error) {
    if (auto seed = whole_number<std::uint64_t>(text)) return seed;
    *error = "expects a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
             "; got \"" + text + "\"";
    return std::nullopt;
}

}  // namespace mindrooms
