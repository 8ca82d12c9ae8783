/*
 * Gives text layout real font widths without a window: install loads a font and registers a
 * measuring callback, and destroying the returned object removes it.
 */
#include "engine/sdl/font_text_measure.h"

#include "engine/draw/text_measure.h"
#include "engine/sdl/sdl_fonts.h"

namespace engine {

struct FontTextMeasure::Impl {
    sdl_fonts::FontFile font;
    // The font must be closed while SDL_ttf is still running.
    ~Impl() {
        sdl_fonts::close(font);
        TTF_Quit();
    }
};

std::unique_ptr<FontTextMeasure> FontTextMeasure::install(const std::string& font_path) {
    if (TTF_Init() != 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->font = sdl_fonts::default_font(font_path);
    // Destroying `impl` here also balances TTF_Init.
    if (impl->font.bytes.empty()) return nullptr;
    // Stays valid after the move below, which transfers ownership but leaves Impl where it is.
    sdl_fonts::FontFile* font = &impl->font;
    set_text_width_measure(
        [font](std::string_view utf8, float line_height) { return sdl_fonts::text_width(*font, utf8, line_height); });
    return std::unique_ptr<FontTextMeasure>(new FontTextMeasure(std::move(impl)));
}

FontTextMeasure::FontTextMeasure(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The callback goes first; impl_ and its font are destroyed after this body.
FontTextMeasure::~FontTextMeasure() {
    set_text_width_measure(nullptr);
}

}  // namespace engine
