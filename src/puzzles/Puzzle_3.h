#pragma once
// The symbol-memory puzzle: one of eight symbols flashes up turned, and the player taps the button
// that carries it. Seven right taps in a row finish it; a wrong one sets the run back to zero.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Puzzle_3 : public engine::Behaviour {
public:
    // Content: the eight symbols.
    std::vector<const engine::Sprite*> Symbols;
    engine::ObjectRef BlickSprite;
    static const engine::Sprite* NeededSumbol;
    static int Score;

    void on_start() override;
    void UpdateBlickSprite();

    static void describe(engine::ClassBuilder<Puzzle_3>& c);
};
