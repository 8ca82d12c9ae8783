#pragma once
// An object the character can look at closely: a tap walks her next to it and opens the close-up,
// its child "LookObj", while she is held still.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Looker : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef LookStartSoundObj;
    engine::ObjectRef LookEndStartSoundObj;

    void on_press() override;
    void StartLook();
    void EndLook();

    static void describe(engine::ClassBuilder<Looker>& c);
};
