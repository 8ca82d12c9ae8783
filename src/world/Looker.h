#pragma once
// An object the character can look at closely: the close-up is its child "LookObj".
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Looker : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef LookStartSoundObj;
    engine::ObjectRef LookEndStartSoundObj;

    void StartLook();
    void EndLook();

    static void describe(engine::ClassBuilder<Looker>& c);
};
