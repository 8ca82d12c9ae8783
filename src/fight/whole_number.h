#pragma once
// Reading a label as a whole number: the defence's number buttons hold one each.
#include <optional>
#include <string_view>

namespace fight {

// The number written in decimal (an optional sign, digits, nothing else), or none.
std::optional<int> whole_number(std::string_view text);

}  // namespace fight
