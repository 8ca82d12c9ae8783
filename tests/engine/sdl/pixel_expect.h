#pragma once
// Pixel checks for drawn frames. The test file sets `pixel_tolerance` (per channel) for EXPECT_PIXEL:
// GPU drivers and the software renderer round blends a little differently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/sdl/rgba_image.h"

namespace pixel_test {

inline bool near(engine::Rgba8 a, engine::Rgba8 b, int tolerance) {
    auto d = [](int x, int y) { return std::abs(x - y); };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

inline std::string str(engine::Rgba8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace pixel_test

#define EXPECT_PIXEL(image, x, y, colour)                                                                  \
    EXPECT_TRUE(pixel_test::near((image).at(x, y), colour, pixel_tolerance))                               \
        << "pixel (" << (x) << "," << (y) << ") is " << pixel_test::str((image).at(x, y)) << ", expected " \
        << pixel_test::str(colour)
