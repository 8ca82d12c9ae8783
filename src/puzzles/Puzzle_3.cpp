/*
 * Draws a random symbol, makes it the shared answer in NeededSumbol and shows it turned on the
 * flash object. Score is only stored and exposed here, not changed.
 */
#include "puzzles/Puzzle_3.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/draw/sprite_renderer.h"

const engine::Sprite* Puzzle_3::NeededSumbol = nullptr;
int Puzzle_3::Score = 0;

void Puzzle_3::on_start() {
    // Looked up once by its path below this object; until then UpdateBlickSprite has nothing to
    // draw on.
    BlickSprite = object().find_child("LookObj/PuzzleImage/BlickSumbol");
}

void Puzzle_3::UpdateBlickSprite() {
    const float r = engine::random::range(0.0f, 1.0f);
    // The loop below finds the eighth of the range that holds r: 0.3 is above 0.125 and 0.25 but
    // not above 0.375, so k ends at 2. It cannot pass 7.
    int k = 0;
    while (k < 7 && !(r <= static_cast<float>(k + 1) / 8.0f)) ++k;
    engine::log::info("OP " + std::to_string(k));
    const engine::Sprite* symbol = static_cast<std::size_t>(k) < Symbols.size() ? Symbols[k] : nullptr;
    // Set before the return below, so the answer changes even when there is no object to show it.
    NeededSumbol = symbol;
    if (!BlickSprite) return;
    if (auto* rend = BlickSprite->get_component<engine::SpriteRenderer>()) rend->sprite = symbol;
    // Never upright: a quarter, half or three-quarter turn.
    const float r2 = engine::random::range(0.0f, 1.0f);
    BlickSprite->set_local_rotation(r2 <= 0.33f ? 90.0f : r2 <= 0.66f ? 180.0f : 270.0f);
}

void Puzzle_3::describe(engine::ClassBuilder<Puzzle_3>& c) {
    c.field("Symbols", &Puzzle_3::Symbols);
    c.class_field("NeededSumbol", &Puzzle_3::NeededSumbol);
    c.class_field("Score", &Puzzle_3::Score);
    c.event("UpdateBlickSprite", &Puzzle_3::UpdateBlickSprite);
}
