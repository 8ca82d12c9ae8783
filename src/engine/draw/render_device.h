#pragma once
// The drawing device the game loop hands a DrawList to each frame, and the per-frame input a
// platform delivers. The SDL device draws for real; NullRenderDevice serves headless runs.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/core/math.h"
#include "engine/areas/pointer_phase.h"
#include "engine/draw/view_mapping.h"

namespace engine {

// Outcome of loading a file: an id, or an error that names the file.
struct [[nodiscard]] LoadResult {
    int id = -1;
    std::string error;
    bool ok() const { return error.empty(); }
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Called at content load only. The same path gives the same id.
    virtual LoadResult load_texture(const std::string& path) = 0;
    // An empty path picks the system font; id default_font is always that font.
    virtual LoadResult load_font(const std::string& path) = 0;
    // Pixel size of a loaded texture; zero for an unknown id.
    virtual PixelSize texture_size(TextureId texture) const = 0;
    // Draws and presents one frame.
    virtual void draw(const DrawList& list) = 0;
    // Writes the last frame as PNG; false when there is none or the device cannot.
    virtual bool screenshot(const std::string& png_path) = 0;
    virtual PixelSize logical_size() const = 0;
};

// Draws nothing. Textures are still checked (readable PNG) so content errors show in headless runs.
class NullRenderDevice : public RenderDevice {
public:
    explicit NullRenderDevice(PixelSize logical = {1280, 720}) : logical_(logical) {}
    LoadResult load_texture(const std::string& path) override;
    LoadResult load_font(const std::string& path) override;
    PixelSize texture_size(TextureId texture) const override;
    void draw(const DrawList& list) override;
    bool screenshot(const std::string& png_path) override;
    PixelSize logical_size() const override { return logical_; }

    int frames_drawn() const { return frames_; }
    const DrawList& last_list() const { return last_; }

private:
    PixelSize logical_;
    std::map<std::string, TextureId> texture_ids_;
    std::vector<PixelSize> texture_sizes_;
    std::map<std::string, FontId> font_ids_;
    DrawList last_;
    int frames_ = 0;
};

// One entry of the draw order: a sprite or a text of a DrawList, by index.
struct DrawRef {
    enum class Kind { sprite, text } kind;
    int index;
    constexpr bool operator==(const DrawRef&) const = default;
};

// Sprites and texts in drawing order: layer, then order in layer, then depth along the layer's sort
// axis (farther first; plain z unless settings give the layer an axis), then submission order (sprites
// before texts). A text's depth is taken at z 0.
std::vector<DrawRef> draw_order(const DrawList& list);

struct PointerEvent {
    PointerPhase phase = PointerPhase::press;
    Vec2 position;  // logical pixels, y down
    constexpr bool operator==(const PointerEvent&) const = default;
};

// Input of one frame; mouse and touch arrive merged as a single pointer.
struct InputFrame {
    std::vector<PointerEvent> pointer;
    bool back = false;          // Escape or the phone's back button
    bool toggle_debug = false;  // F1
    bool screenshot = false;    // F12
    bool quit = false;          // window closed
    // Where the mouse hovers on the canvas, pressed or not (the debug overlay names what is there).
    std::optional<Vec2> hover;
};

}  // namespace engine
