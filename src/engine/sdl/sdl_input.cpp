/*
 * Turns SDL's event queue into one InputFrame per poll. Mouse and finger events go through the
 * shared PointerMerger, keys and window closing set flags, and window or GPU events are passed on
 * to the render device. Background and termination notices take a second path: an event watch
 * calls the stored callback as soon as SDL reports them, without waiting for the next poll.
 */
#include "engine/sdl/sdl_input.h"

#include <SDL.h>

#include <utility>

#include "engine/sdl/sdl_render_device.h"

namespace engine {

SdlInput::SdlInput(SdlRenderDevice& device) : device_(device) {
    // SDL keeps this raw pointer, so the destructor must remove the watch with the same function
    // and pointer pair.
    SDL_AddEventWatch(&SdlInput::watch, this);
}

SdlInput::~SdlInput() {
    SDL_DelEventWatch(&SdlInput::watch, this);
}

void SdlInput::set_background_callback(std::function<void()> callback) {
    background_ = std::move(callback);
}

int SdlInput::watch(void* self, SDL_Event* event) {
    auto* input = static_cast<SdlInput*>(self);
    if ((event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING) &&
        input->background_)
        input->background_();
    // SDL ignores the result of a watch, so the event still reaches the queue and poll can cancel
    // the pointer for it.
    return 0;
}

InputFrame SdlInput::poll() {
    InputFrame frame;
    // Without a logical size on the renderer SDL passes raw window coordinates (points for the mouse,
    // 0..1 of the window for fingers); the letterbox mapping is ours, so band presses can be told apart.
    const PixelSize window = device_.window_size();
    // Set before the events are read, because the positions below are in window coordinates and
    // need the current window size to be mapped.
    pointer_.set_view(window, device_.logical_size());
    // Scales a finger to the mouse's units: 0.5, 0.25 in a 1280 by 720 window becomes 640, 180.
    auto finger_px = [&](const SDL_TouchFingerEvent& f) {
        return Vec2{f.x * float(window.width), f.y * float(window.height)};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                frame.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) frame.quit = true;
                // The release may go to another window once focus is gone, so a press must not
                // wait for it.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.cancel();
                // The window's content may be gone although the draw list has not changed, and the
                // device would otherwise skip that still frame.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    device_.invalidate_frame();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pointer_.cancel();
                break;
            // A targets reset loses only what was rendered into targets; a device reset loses the
            // uploaded textures too, which is what true stands for.
            case SDL_RENDER_TARGETS_RESET:
                device_.recover_lost_graphics(false);
                break;
            case SDL_RENDER_DEVICE_RESET:
                device_.recover_lost_graphics(true);
                break;
            case SDL_KEYDOWN:
                // A held key counts once, so holding Escape does not send back again and again.
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        frame.back = true;
                        break;
                    case SDLK_F1:
                        frame.toggle_debug = true;
                        break;
                    case SDLK_F12:
                        frame.screenshot = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL marks mouse events it makes from touches with this id; the finger cases
                // already handle those touches.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer_.press(PointerMerger::mouse, {float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer_.release(PointerMerger::mouse, {float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    pointer_.move(PointerMerger::mouse, {float(e.motion.x), float(e.motion.y)});
                    // Only a real mouse moves the hover point. It is a member, so a frame without
                    // motion reports the last position, and it stays unset until the mouse first
                    // moves.
                    hover_ = pointer_.to_canvas({float(e.motion.x), float(e.motion.y)});
                }
                break;
            case SDL_FINGERDOWN:
                pointer_.press(PointerMerger::finger(e.tfinger.fingerId), finger_px(e.tfinger));
                break;
            case SDL_FINGERMOTION:
                pointer_.move(PointerMerger::finger(e.tfinger.fingerId), finger_px(e.tfinger));
                break;
            case SDL_FINGERUP:
                pointer_.release(PointerMerger::finger(e.tfinger.fingerId), finger_px(e.tfinger));
                break;
            default:
                break;
        }
    }
    frame.pointer = pointer_.take_events();
    frame.hover = hover_;
    return frame;
}

}  // namespace engine
