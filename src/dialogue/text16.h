#pragma once
// Dialogue text is walked one UTF-16 unit at a time, so every letter of Russian or English text is one
// position, as the phrase syntax counts them. Conversions to and from the UTF-8 of files and labels.
#include <string>
#include <string_view>

namespace dialogue_text {

// Invalid UTF-8 bytes become U+FFFD, one per byte, so any file gives a text.
std::u16string to16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string to8(std::u16string_view utf16);

bool is_high_surrogate(char16_t c);
// 0..9 for "0".."9", −1 for anything else.
int digit_value(char16_t c);

}  // namespace dialogue_text
