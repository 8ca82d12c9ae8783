#pragma once
// Font files as both the window's drawing and the headless text measure open them, so that text is
// laid out the same with or without a window. Private to engine_sdl.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl_fonts {

struct FontFile {
    std::string path;
    // The whole file, read at load: every size is opened from memory, so a text at a new size (or
    // after a resize) never reads the disk in the middle of a frame.
    std::vector<unsigned char> bytes;
    std::map<int, TTF_Font*> by_point_size;
    float height_per_point = 0;  // maps a pixel line height to a point size
};

TTF_Font* open_font_size(FontFile& file, int points);
// The font at a line height in pixels; none when the file is empty.
TTF_Font* font_at_height(FontFile& file, int pixel_height);
// Reads a font file whole and measures it; the error names the file.
std::string read_font(const std::string& path, FontFile& out);
// `path`, or with an empty path the first system font found. A file that fails is a warning, and
// the font stays empty (text is then neither drawn nor measured by it).
FontFile default_font(const std::string& path);
void close(FontFile& file);

// Width of `utf8` on one line `line_height` world units high, measured with `file` at a size large
// enough to be exact.
float text_width(FontFile& file, std::string_view utf8, float line_height);

}  // namespace engine::sdl_fonts
