/*
 * A tap turns this wheel through the shared number_wheel code, then has the Puzzle4 found three
 * levels up check the whole lock.
 */
#include "puzzles/Button_Puzzle4.h"

#include "engine/core/object.h"
#include "puzzles/Puzzle4.h"
#include "puzzles/number_wheel.h"

void Button_Puzzle4::on_created() {
    rend = object().get_component<engine::SpriteRenderer>();
}

void Button_Puzzle4::on_press() {
    // Turned before the check, so that the check follows this tap's own change. Without a lock
    // above it the wheel still turns.
    number_wheel::turn(ActiveIndexNum, Nums, ClickSound, rend);
    engine::Object* lock = number_wheel::ancestor(object(), 3);
    if (!lock) return;
    if (auto* puzzle = lock->get_component<Puzzle4>()) puzzle->Check();
}

void Button_Puzzle4::describe(engine::ClassBuilder<Button_Puzzle4>& c) {
    c.field("IndexButton", &Button_Puzzle4::IndexButton);
    c.field("Nums", &Button_Puzzle4::Nums);
    c.field("ClickSound", &Button_Puzzle4::ClickSound);
    c.field("ActiveIndexNum", &Button_Puzzle4::ActiveIndexNum);
}
