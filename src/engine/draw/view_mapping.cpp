/*
 * Converts points between window pixels, logical pixels and world units. The logical canvas is
 * scaled evenly to fit the window and centred, and the camera then maps canvas to world, flipping
 * y.
 */
#include "engine/draw/view_mapping.h"

#include <algorithm>

namespace engine {

Letterbox letterbox(PixelSize window, PixelSize logical) {
    Letterbox box;
    if (window.width <= 0 || window.height <= 0 || logical.width <= 0 || logical.height <= 0) {
        box.scale = 0;
        return box;
    }
    // The smaller ratio makes the whole canvas fit. A 1920x1200 window with a 1280x720 canvas
    // gives min(1.5, 1.67) = 1.5, so a 1920x1080 box with bars of 60 above and below.
    box.scale =
        std::min(float(window.width) / float(logical.width), float(window.height) / float(logical.height));
    box.width = float(logical.width) * box.scale;
    box.height = float(logical.height) * box.scale;
    box.x = (float(window.width) - box.width) * 0.5f;
    box.y = (float(window.height) - box.height) * 0.5f;
    return box;
}

namespace {

Vec2 unclamped(Vec2 p, const Letterbox& box) {
    return {(p.x - box.x) / box.scale, (p.y - box.y) / box.scale};
}

}  // namespace

std::optional<Vec2> window_to_logical(Vec2 window_px, PixelSize window, PixelSize logical) {
    const Letterbox box = letterbox(window, logical);
    if (box.scale <= 0) return std::nullopt;
    const Vec2 p = unclamped(window_px, box);
    // The right and bottom edges count as outside here, whereas the clamped variant can return
    // exactly the width or height.
    if (p.x < 0 || p.y < 0 || p.x >= float(logical.width) || p.y >= float(logical.height))
        return std::nullopt;
    return p;
}

Vec2 window_to_logical_clamped(Vec2 window_px, PixelSize window, PixelSize logical) {
    const Letterbox box = letterbox(window, logical);
    if (box.scale <= 0) return {};
    const Vec2 p = unclamped(window_px, box);
    return {std::clamp(p.x, 0.0f, float(logical.width)), std::clamp(p.y, 0.0f, float(logical.height))};
}

float pixels_per_unit(const CameraView& camera, PixelSize logical) {
    // A zero or negative size would divide by zero; treat it as the smallest sensible view.
    const float half = camera.ortho_size > 1e-6f ? camera.ortho_size : 1e-6f;
    // The canvas height spans twice the half height: 720 pixels at ortho_size 5 give 72 pixels per
    // unit.
    return float(logical.height) / (2 * half);
}

Vec2 logical_to_world(Vec2 logical_px, const CameraView& camera, PixelSize logical) {
    const float ppu = pixels_per_unit(camera, logical);
    // With that scale and a camera at the origin, pixel (712, 288) on a 1280x720 canvas maps to
    // world (1, 1).
    return {camera.center.x + (logical_px.x - float(logical.width) * 0.5f) / ppu,
            camera.center.y - (logical_px.y - float(logical.height) * 0.5f) / ppu};
}

Vec2 world_to_logical(Vec2 world, const CameraView& camera, PixelSize logical) {
    const float ppu = pixels_per_unit(camera, logical);
    return {float(logical.width) * 0.5f + (world.x - camera.center.x) * ppu,
            float(logical.height) * 0.5f - (world.y - camera.center.y) * ppu};
}

}  // namespace engine
