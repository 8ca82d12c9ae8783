/*
 * Opens fonts from bytes held in memory and keeps one SDL_ttf handle per point size. read_font
 * loads the file and measures it once, font_at_height uses that measure to turn pixel heights into
 * point sizes, and text_width builds on both. The handles stay in the FontFile until close is
 * called.
 */
#include "engine/sdl/sdl_fonts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine::sdl_fonts {

namespace {

constexpr const char* system_font_candidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/system/fonts/Roboto-Regular.ttf",
};

}  // namespace

// The stream reads straight from file.bytes for as long as the font is open, so the bytes must not
// change or be freed before close. The 1 passed to TTF_OpenFontRW hands the stream to SDL_ttf,
// which also frees it.
TTF_Font* open_font_size(FontFile& file, int points) {
    if (auto it = file.by_point_size.find(points); it != file.by_point_size.end()) return it->second;
    SDL_RWops* memory = SDL_RWFromConstMem(file.bytes.data(), int(file.bytes.size()));
    if (!memory) return nullptr;
    TTF_Font* font = TTF_OpenFontRW(memory, 1, points);
    if (font) file.by_point_size.emplace(points, font);
    return font;
}

TTF_Font* font_at_height(FontFile& file, int pixel_height) {
    if (file.bytes.empty()) return nullptr;
    // With 1.25 pixels per point, a height of 100 gives 80 points; a height of 2 would round to 2
    // points and is raised to 4.
    const int points = std::clamp(int(std::lround(float(pixel_height) / file.height_per_point)), 4, 400);
    return open_font_size(file, points);
}

std::string read_font(const std::string& path, FontFile& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot load font '" + path + "': cannot open the file";
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.empty()) return "cannot load font '" + path + "': cannot read the file";
    FontFile file;
    file.path = path;
    file.bytes = std::move(bytes);
    TTF_Font* probe = open_font_size(file, 64);
    if (!probe) return "cannot load font '" + path + "': " + TTF_GetError();
    file.height_per_point = float(TTF_FontHeight(probe)) / 64.0f;
    if (file.height_per_point <= 0) {
        close(file);
        return "cannot load font '" + path + "': it has no line height";
    }
    // Moving the vector keeps its buffer at the same address, so the probe font, already cached,
    // still reads valid memory.
    out = std::move(file);
    return {};
}

FontFile default_font(const std::string& path) {
    FontFile file;
    if (!path.empty()) {
        if (std::string error = read_font(path, file); !error.empty()) log::warning(error);
        return file;
    }
    for (const char* candidate : system_font_candidates)
        if (std::filesystem::exists(candidate) && read_font(candidate, file).empty()) break;
    return file;
}

void close(FontFile& file) {
    for (auto& [size, font] : file.by_point_size) TTF_CloseFont(font);
    file.by_point_size.clear();
}

float text_width(FontFile& file, std::string_view utf8, float line_height) {
    constexpr int reference = 100;
    TTF_Font* font = font_at_height(file, reference);
    int w = 0, h = 0;
    // Without a usable font the width is a guess per byte, not per character: 10 bytes at line
    // height 2 give 12.4.
    if (!font || TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0 || h <= 0)
        return static_cast<float>(utf8.size()) * 0.62f * line_height;
    // Only the shape of the text counts: 250 by 125 pixels at line height 0.5 gives a width of 1.
    return static_cast<float>(w) / static_cast<float>(h) * line_height;
}

}  // namespace engine::sdl_fonts
