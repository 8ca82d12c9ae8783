#pragma once
// A barrier whose opening clip makes its opening sound.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class BarierStone : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef OpenBarierSoundObj;

    // Animation event of the opening clip.
    void CreateOpenSound();

    static void describe(engine::ClassBuilder<BarierStone>& c);
};
