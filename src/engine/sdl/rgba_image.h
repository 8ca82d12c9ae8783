#pragma once
// An 8-bit RGBA picture in memory: screenshots, generated textures and pixel checks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rgba8 at(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    void set(int x, int y, Rgba8 c) { pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = c; }
    // Rows top to bottom, 4 bytes per pixel in r, g, b, a order.
    std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(pixels_.data()); }
    const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }

    // Both return an error naming the file, empty on success.
    std::string save_png(const std::string& path) const;
    static std::optional<RgbaImage> load_png(const std::string& path, std::string* error);

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace engine
