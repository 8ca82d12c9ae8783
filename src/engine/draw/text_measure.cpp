#include "engine/draw/text_measure.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

TextWidthMeasure& installed() {
    static TextWidthMeasure measure;
    return measure;
}

// Wider than the letters of the usual sans fonts (about 0.55 of the line height for Latin and
// Cyrillic), so the estimate errs towards more lines.
float estimate(std::string_view utf8, float line_height) {
    int letters = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;
    return static_cast<float>(letters) * 0.62f * line_height;
}

int lines_of_paragraph(std::string_view text, float line_height, float width) {
    int lines = 1;
    std::string line;
    std::size_t i = 0;
    while (i <= text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        const std::string word(text.substr(i, end - i));
        std::string candidate = line.empty() ? word : line + " " + word;
        if (line.empty() || text_width(candidate, line_height) <= width) {
            line = std::move(candidate);
        } else {
            ++lines;
            line = word;
        }
        // A word wider than the line is broken over several; the next word then starts a line anew.
        const float w = text_width(line, line_height);
        if (width > 0 && w > width) lines += static_cast<int>(std::ceil(w / width)) - 1;
        i = end + 1;
    }
    return lines;
}

}  // namespace

void set_text_width_measure(TextWidthMeasure measure) {
    installed() = std::move(measure);
}

float text_width(std::string_view utf8, float line_height) {
    if (installed()) return installed()(utf8, line_height);
    return estimate(utf8, line_height);
}

int wrapped_line_count(std::string_view utf8, float line_height, float width) {
    int lines = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t feed = utf8.find('\n', start);
        if (feed == std::string_view::npos) feed = utf8.size();
        lines += lines_of_paragraph(utf8.substr(start, feed - start), line_height, width);
        if (feed == utf8.size()) break;
        start = feed + 1;
    }
    return lines;
}

}  // namespace engine
