#pragma once
// What the scene hands the drawing device each frame: plain data, filled by the core and read by a
// device (SDL for play, the null device for headless runs). World y points up; screen y points down.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

using TextureId = int;
using FontId = int;
constexpr TextureId no_texture = -1;
constexpr FontId default_font = 0;

enum class MaskMode {
    none,                 // drawn normally
    visible_inside_mask,  // shows only where a mask sprite (of any layer) covers it
    is_mask,              // not drawn itself; defines where visible_inside_mask sprites show
};

struct SpriteDraw {
    TextureId texture = no_texture;
    // The frame's rectangle in the atlas, in pixels.
    int src_x = 0, src_y = 0, src_w = 0, src_h = 0;
    // The pivot in pixels from the frame's top-left.
    float pivot_x = 0, pivot_y = 0;
    float pixels_per_unit = 100;
    // World position of the pivot; greater z is farther away.
    float x = 0, y = 0, z = 0;
    float rotation_degrees = 0;  // counter-clockwise on screen
    float scale_x = 1, scale_y = 1;
    bool flip_x = false;  // mirrors about the pivot
    Color color;
    int layer = 0;  // index into the sorting-layer list
    int order = 0;  // order in layer
    MaskMode mask = MaskMode::none;
    bool operator==(const SpriteDraw&) const = default;
};

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct TextDraw {
    std::string utf8;
    FontId font = default_font;
    float size = 0.5f;  // line height in world units
    Color color;
    // Centre and size of the text's rectangle, world units; text outside it is clipped.
    float x = 0, y = 0, width = 1, height = 1;
    HAlign h_align = HAlign::center;
    VAlign v_align = VAlign::middle;
    bool wrap = true;
    int layer = 0;
    int order = 0;
    bool operator==(const TextDraw&) const = default;
};

// Debug outlines in world units (trigger and click areas, the grid).
struct DebugShape {
    std::vector<Vec2> points;
    Color color{0, 1, 0, 1};
    bool closed = true;
    bool operator==(const DebugShape&) const = default;
};

struct CameraView {
    Vec2 center;
    float ortho_size = 5;  // half the view height in world units
    Color background{0, 0, 0, 1};
    bool operator==(const CameraView&) const = default;
};

struct DrawList {
    CameraView camera;
    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
    std::vector<DebugShape> debug;
    std::vector<std::string> overlay_lines;  // screen text in a corner (frame time, counters)

    // Equal lists draw the same picture (a window may then keep the last one on screen).
    bool operator==(const DrawList&) const = default;

    void clear() {
        sprites.clear();
        texts.clear();
        debug.clear();
        overlay_lines.clear();
    }
};

}  // namespace engine
