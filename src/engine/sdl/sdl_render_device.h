#pragma once
// The real drawing device: one window (or SDL's offscreen driver for headless screenshots), a GL
// renderer where available and software otherwise, a fixed logical landscape canvas letterboxed
// into any window shape.
#include <memory>
#include <optional>
#include <string>

#include "engine/draw/render_device.h"
#include "engine/sdl/rgba_image.h"

namespace engine {

struct SdlRenderOptions {
    std::string title = "Mindrooms";
    PixelSize window{1280, 720};
    PixelSize logical{1280, 720};
    bool offscreen = false;  // no display needed; still a GL renderer through Mesa
    bool software = false;   // skip the GPU renderer
    bool vsync = true;
    // A frame whose draw list equals the last one's is not drawn or presented again: the window keeps
    // showing it, and an idle game costs no GPU or CPU work (invalidate_frame() forces a redraw).
    bool skip_still_frames = false;
    // Nobody looks at a headless frame: draw() only keeps the list, and it is drawn when the frame is
    // read back (a screenshot). Saves a software GL pass per frame of a play script.
    bool draw_when_read = false;
    bool fullscreen = false;
    // Renderer driver to try first ("opengl", "opengles2"); empty lets SDL choose. If it cannot be
    // created the device falls back to software.
    std::string driver;
    // Font for id default_font; empty searches the system.
    std::string default_font_path;
};

class SdlRenderDevice : public RenderDevice {
public:
    // Null with *error set when no window or renderer at all can be made.
    static std::unique_ptr<SdlRenderDevice> create(const SdlRenderOptions& options, std::string* error);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    LoadResult load_texture(const std::string& path) override;
    LoadResult load_font(const std::string& path) override;
    PixelSize texture_size(TextureId texture) const override;
    void draw(const DrawList& list) override;
    bool screenshot(const std::string& png_path) override;
    PixelSize logical_size() const override;

    // The last frame's pixels at output resolution; empty before the first frame.
    RgbaImage read_frame();
    // Window size in the units of mouse and touch coordinates.
    PixelSize window_size() const;
    std::string renderer_name() const;
    bool is_software() const;
    // Text textures currently cached.
    int cached_text_count() const;

    // A phone may take the GPU's memory away (the app went to the background, the context was lost):
    // render targets are made anew on the next frame and, when textures were lost too, every image
    // is uploaded again from its file and texts are rendered again. False when an image failed.
    bool recover_lost_graphics(bool textures_lost);

    // The window's picture was lost or uncovered (exposed, resized, shown again): the next draw draws
    // even a still frame.
    void invalidate_frame();
    // The refresh rate of the window's display in Hz; 60 when the display does not say.
    int refresh_rate() const;

    // Blocks until the GPU has finished the frames drawn so far (benchmarks time whole frames).
    void wait_idle();

    // Draws the sprites one SDL_RenderCopyEx call each, in list order, no masks or text: the baseline
    // the benchmark compares draw() against.
    void draw_reference(const DrawList& list);

private:
    struct Impl;
    explicit SdlRenderDevice(std::unique_ptr<Impl> impl);
    void draw_now(const DrawList& list);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
