#pragma once
// Pure mappings between window pixels, logical pixels (the fixed landscape canvas, y down) and world
// units (y up). The SDL device and input use them; tests check them without a window.
#include <optional>

#include "engine/draw/draw_list.h"
#include "engine/core/math.h"

namespace engine {

struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// Where the logical canvas sits inside a window: uniform scale, centred, bands on two sides.
struct Letterbox {
    float x = 0, y = 0;  // top-left of the canvas in window pixels
    float width = 0, height = 0;
    float scale = 1;  // window pixels per logical pixel
};

Letterbox letterbox(PixelSize window, PixelSize logical);

// None when the point lies in a letterbox band (or the window has no area).
std::optional<Vec2> window_to_logical(Vec2 window_px, PixelSize window, PixelSize logical);
// The same mapping without the band check, clamped to the canvas: for moves and releases that
// must still reach the game when the finger slides into a band.
Vec2 window_to_logical_clamped(Vec2 window_px, PixelSize window, PixelSize logical);

// Logical pixels per world unit for a camera.
float pixels_per_unit(const CameraView& camera, PixelSize logical);
Vec2 logical_to_world(Vec2 logical_px, const CameraView& camera, PixelSize logical);
Vec2 world_to_logical(Vec2 world, const CameraView& camera, PixelSize logical);

}  // namespace engine
