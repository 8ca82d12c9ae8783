#pragma once
// Strict readers of command-line values: the whole text must be the value, in range, or it is refused
// with a message (no silent clamping, wrapping or trailing junk).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/draw/view_mapping.h"

namespace mindrooms {

// "WIDTHxHEIGHT", each a plain decimal number from the minimum up to 16384.
std::optional<engine::PixelSize> parse_window_size(const std::string& text, std::string* error);
// A decimal number from 0 to 2^64 - 1.
std::optional<std::uint64_t> parse_seed(const std::string& text, std::string* error);

}  // namespace mindrooms
