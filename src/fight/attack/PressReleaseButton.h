#pragma once
// The press-and-release buttons of the fight panels. A press shrinks the button; a release acts when
// the class's condition holds: `Self::kNeedsEnter` buttons only when the finger is lifted over them,
// the others wherever it is (the release goes to the pressed button). Self provides ButtonEvent().
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/reflect/registry.h"

template <class Self>
class PressReleaseButton : public engine::Behaviour {
public:
    bool down = false;
    bool enter = false;

    static engine::Vec3 NormalScale;
    static engine::Vec3 DownScale;

    void on_press() override {
        down = true;
        enter = true;
        object().set_local_scale(DownScale);
    }
    void on_pointer_leave() override {
        if (!down) return;
        enter = false;
        object().set_local_scale(NormalScale);
    }
    void on_pointer_enter() override {
        if (!down) return;
        enter = true;
        object().set_local_scale(DownScale);
    }
    void on_release() override {
        const bool acts = down && (!Self::kNeedsEnter || enter);
        down = false;
        enter = false;
        if (!acts) return;
        object().set_local_scale(NormalScale);
        static_cast<Self*>(this)->ButtonEvent();
    }

protected:
    static void describe_button(engine::ClassBuilder<Self>& c) {
        c.field("down", &PressReleaseButton::down);
        c.field("enter", &PressReleaseButton::enter);
        c.class_field("NormalScale", &NormalScale);
        c.class_field("DownScale", &DownScale);
    }
};

template <class Self>
engine::Vec3 PressReleaseButton<Self>::NormalScale{1, 1, 1};
template <class Self>
engine::Vec3 PressReleaseButton<Self>::DownScale{0.85f, 0.85f, 1};
