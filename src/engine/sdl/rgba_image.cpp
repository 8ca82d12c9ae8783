/*
 * Moves pixels between memory and PNG files through SDL surfaces. Saving lends the image's own
 * buffer to a surface without a copy, while loading converts the decoded picture to the same byte
 * order and copies it into a fresh image. Failures come back as text that carries SDL's reason.
 */
#include "engine/sdl/rgba_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

static_assert(sizeof(Rgba8) == 4, "pixels are copied to and from SDL as packed bytes");

// A negative size counts as zero: -3 by 5 becomes 0 by 5 with no pixels. pixels_ reads the clamped
// members, so it must stay declared after them.
RgbaImage::RgbaImage(int width, int height, Rgba8 fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(std::size_t(width_) * std::size_t(height_), fill) {}

std::string RgbaImage::save_png(const std::string& path) const {
    if (empty()) return "cannot write '" + path + "': the image is empty";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return "cannot write '" + path + "': " + SDL_GetError();
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) return "cannot write '" + path + "': " + IMG_GetError();
    return {};
}

std::optional<RgbaImage> RgbaImage::load_png(const std::string& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = "cannot load image '" + path + "': " + IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = "cannot convert image '" + path + "': " + SDL_GetError();
        return std::nullopt;
    }
    RgbaImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // SDL may pad its rows, so pitch can exceed w * 4, while this image has no padding; one copy
    // of the whole block would then shear the picture.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            image.data() + std::size_t(y) * std::size_t(rgba->w) * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch),
            std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
