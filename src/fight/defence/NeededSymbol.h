#pragma once
// The right answer button of an enemy's attack: the enemy misses.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class NeededSymbol : public engine::Behaviour {
public:
    // Content: the click sound.
    engine::ObjectRef ButtonSoundObj;

    void on_press() override;

    static void describe(engine::ClassBuilder<NeededSymbol>& c);
};
