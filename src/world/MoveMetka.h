#pragma once
// The short-lived marker shown where the player tapped a tile.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class MoveMetka : public engine::Behaviour {
public:
    void on_created() override;
    void End();

    static void describe(engine::ClassBuilder<MoveMetka>& c);
};
