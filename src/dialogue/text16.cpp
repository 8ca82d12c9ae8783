/*
 * Converts between UTF-8 and UTF-16 by way of whole code points. to16 decodes one byte sequence at
 * a time, checks it and appends one or two units; to8 joins surrogate pairs and appends one to
 * four bytes. Neither reports bad input: what cannot be decoded becomes the replacement character,
 * so only valid text survives a round trip unchanged.
 */
#include "dialogue/text16.h"

namespace dialogue_text {

namespace {

constexpr char16_t replacement = 0xFFFD;

void append_code_point(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // Taking off 0x10000 leaves 20 bits, ten for each half: U+1F600 becomes 0xF600 and gives
        // 0xD83D, 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string to16(std::string_view s) {
    std::u16string out;
    // Enough for any input, since no byte yields more than one unit.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out += replacement;
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below would
        // read past it.
        if (i + static_cast<std::size_t>(extra) >= s.size()) {
            out += replacement;
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are refused like broken bytes.
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        // least is indexed by the number of extra bytes: 0xC0 0xAF decodes to 0x2F, below 0x80,
        // and is refused. Moving on by one byte lets good text after a broken lead survive: 0xC3
        // 0x41 gives U+FFFD and "A".
        if (!ok || cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += replacement;
            ++i;
            continue;
        }
        append_code_point(out, cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string to8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            append_utf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // The pair test came first, so a surrogate seen here stands alone.
            append_utf8(out, replacement);
        } else {
            append_utf8(out, c);
        }
    }
    return out;
}

bool is_high_surrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

int digit_value(char16_t c) {
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
}

}  // namespace dialogue_text
