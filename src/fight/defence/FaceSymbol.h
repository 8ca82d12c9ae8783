#pragma once
// A wrong answer button of an enemy's attack: the enemy's hit lands.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class FaceSymbol : public engine::Behaviour {
public:
    // Content: the click sound.
    engine::ObjectRef ButtonSoundObj;

    void on_press() override;

    static void describe(engine::ClassBuilder<FaceSymbol>& c);
};
