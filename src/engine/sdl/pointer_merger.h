#pragma once
// Turns mouse and finger input into the one pointer the game sees: the first source to press owns
// the pointer until it releases; presses in the letterbox bands are ignored; moves and the release
// of an owned press always arrive, clamped to the canvas.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/draw/render_device.h"
#include "engine/draw/view_mapping.h"

namespace engine {

class PointerMerger {
public:
    struct Source {
        bool finger = false;
        std::int64_t id = 0;  // finger id; unused for the mouse
        constexpr bool operator==(const Source&) const = default;
    };
    static constexpr Source mouse{false, 0};
    static constexpr Source finger(std::int64_t id) { return {true, id}; }

    // Window size in the units of the incoming coordinates, and the logical canvas.
    void set_view(PixelSize window, PixelSize logical);

    void press(Source source, Vec2 window_px);
    void move(Source source, Vec2 window_px);
    void release(Source source, Vec2 window_px);
    // Focus lost or the app went to the background: an owned press ends where it was last seen.
    void cancel();

    bool is_down() const { return down_; }
    // A window point on the canvas, or none in the letterbox bands.
    std::optional<Vec2> to_canvas(Vec2 window_px) const {
        return window_to_logical(window_px, window_, logical_);
    }
    // Events since the last call, oldest first.
    std::vector<PointerEvent> take_events();

private:
    PixelSize window_, logical_;
    bool down_ = false;
    Source owner_;
    Vec2 last_;
    std::vector<PointerEvent> events_;
};

}  // namespace engine
