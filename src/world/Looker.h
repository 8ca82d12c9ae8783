#pragma once
// An object the character can look at closely: the close-up is its child "LookObj".
#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/registry.h"

class Looker : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef LookStartSoundObj;
    engine::ObjectRef LookEndStartSoundObj;

    void StartLook();
    void EndLook();

    static void describe(engine::ClassBuilder<Looker>& c);
};
