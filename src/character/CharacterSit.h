#pragma once
// A seated figure that gets up the first time it is tapped.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class CharacterSit : public engine::Behaviour {
public:
    void on_press() override;

    static void describe(engine::ClassBuilder<CharacterSit>& c);
};
