#pragma once
// Takes the whole active space under the effect object, lets the effect's animation scale it, and
// hands it back unscaled to the effect's own parent.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class RescaleEffect : public engine::Behaviour {
public:
    // Takes the active thought space instead of the active ordinary room.
    static bool ForCogiSpace;

    void on_created() override;
    void Destroy();

    static void describe(engine::ClassBuilder<RescaleEffect>& c);
};
