#pragma once
// Ends the music through its own "Destroy" clip: on a tap when TouchActivate is set, or from an event.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class MusicEnd : public engine::Behaviour {
public:
    // Content.
    bool TouchActivate = false;

    void on_press() override;
    static void EventActivate();

    static void describe(engine::ClassBuilder<MusicEnd>& c);

private:
    // Animation events call a method of the object they run on.
    void ActivateFromEvent();
};
