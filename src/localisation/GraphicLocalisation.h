#pragma once
// Gives the sprite on its object the picture of the game's language.
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class GraphicLocalisation : public engine::Behaviour {
public:
    // Content.
    const engine::Sprite* Ru = nullptr;
    const engine::Sprite* En = nullptr;

    void on_start() override;

    static void describe(engine::ClassBuilder<GraphicLocalisation>& c);
};
