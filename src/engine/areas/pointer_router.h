#pragma once
// Routes the pointer (mouse and touch are one pointer) to click areas. A press goes to the object of
// the clickable area under the pointer whose picture is drawn on top (later sorting layer, higher
// order, then nearer along the layer's sorting axis, as drawing sorts), then the area that joined last. The release
// goes to the pressed object wherever the pointer is; while the pointer is down, pointer-enter and
// pointer-leave follow it over clickable objects. Game time plays no part, so menus work while paused.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/areas/pointer_phase.h"

namespace engine {

class Object;

// The pointer in world units (the platform's events are in logical pixels; the app maps them).
struct WorldPointerEvent {
    PointerPhase phase = PointerPhase::press;
    Vec2 world;
};

class PointerRouter {
public:
    // Frame phase 4; tests and play scripts inject events through it too.
    void dispatch(const std::vector<WorldPointerEvent>& events);
    void dispatch(const WorldPointerEvent& event);
    void press(Vec2 world) { dispatch(WorldPointerEvent{PointerPhase::press, world}); }
    void move(Vec2 world) { dispatch(WorldPointerEvent{PointerPhase::move, world}); }
    void release(Vec2 world) { dispatch(WorldPointerEvent{PointerPhase::release, world}); }

    // The object the pointer went down on, while it is down and the object still live.
    Object* pressed_object() const;
    // The clickable object under the pointer while it is down.
    Object* hovered_object() const;
    bool is_down() const { return down_; }
    // Where the pointer went down and where it is now, while it is down; the press count tells one
    // press from the next.
    Vec2 press_point() const { return press_point_; }
    Vec2 point() const { return point_; }
    unsigned press_count() const { return press_count_; }
    // The press in progress is taken by the game (a long press): its object gets no release, and the
    // pointer is up for everyone until the next press.
    void cancel_press();
    // The object that would take a press at the point (nullptr: none).
    static Object* object_at(Vec2 world);

    // Forgets the pointer without calling anyone.
    void reset();

private:
    void hover(Object* now);
    void forget_lost_press();
    bool down_ = false;
    Vec2 press_point_;
    Vec2 point_;
    unsigned press_count_ = 0;
    ObjectRef pressed_;
    ObjectRef hovered_;
};

PointerRouter& pointer_router();

}  // namespace engine
