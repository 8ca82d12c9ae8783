#pragma once
// Pumps SDL events once a frame and hands the game this frame's input.
#include <functional>
#include <optional>

#include "engine/draw/render_device.h"
#include "engine/sdl/pointer_merger.h"

union SDL_Event;

namespace engine {

class SdlRenderDevice;

class SdlInput {
public:
    // Reads the window and canvas sizes from the device each poll, and has it recover when the GPU
    // loses its memory; must not outlive it.
    explicit SdlInput(SdlRenderDevice& device);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    InputFrame poll();

    // Called when the app is about to go to the background or be killed (the app commits the save
    // there). It runs inside SDL's event watch, which on phones may be another thread than the game
    // loop, and the process may die right after it returns.
    void set_background_callback(std::function<void()> callback);

private:
    static int watch(void* self, SDL_Event* event);

    SdlRenderDevice& device_;
    PointerMerger pointer_;
    std::optional<Vec2> hover_;
    std::function<void()> background_;
};

}  // namespace engine
