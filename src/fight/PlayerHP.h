#pragma once
// The player's hit-point line of a fight: the end of its death animation removes the fight and brings
// the player back at the last save.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class PlayerHP : public engine::Behaviour {
public:
    void EndDie();

    static void describe(engine::ClassBuilder<PlayerHP>& c);
};
