#pragma once
// The pressed look of an on-screen button: while the finger holds it, its picture is a little darker
// and smaller; lifted or slid off, it looks as before. Only the colour's red, green and blue are
// touched, so a button's own clips can still fade it in and out by its alpha.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/reflect/registry.h"

class PressLook : public engine::Behaviour {
public:
    float shade = 0.78f;  // content: the colour's factor while held
    float shrink = 0.93f; // content: the scale's factor while held

    void on_press() override;
    void on_release() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_disabled() override;

    bool pressed() const { return shown_; }

    static void describe(engine::ClassBuilder<PressLook>& c);

private:
    void show(bool held);
    bool down_ = false;   // the press began here and the finger is still down
    bool shown_ = false;  // the pressed look is on
    engine::Vec3 scale_;
    float rgb_[3] = {1, 1, 1};
};
