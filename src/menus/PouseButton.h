#pragma once
// The pause button on the day camera's canvas: a press stops time and holds the world; the pause
// panel below it runs on unscaled time, and its closing animation gives control back (ToNormal).
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class PouseButton : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef ButtonSoundObj;
    static engine::ObjectRef Obj;
    static engine::Ref<engine::Animator> anim;
    static engine::Ref<engine::Animator> inventarAnim;

    void on_start() override;
    void on_frame() override;
    void on_press() override;
    void Event();
    void ToNormal();
    // The end of the start-anew animation: the game begins again from the title.
    void NewGame();

    // Whether the pause panel is open ("Down" on the button).
    static bool paused();

    static void describe(engine::ClassBuilder<PouseButton>& c);

private:
    // Whether the character could act when the game was paused: a pause during a dialogue or a
    // close-up must not free her when it ends.
    static bool activeBeforePause;
};
