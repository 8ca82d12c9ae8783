/*
 * A tap only turns this wheel through the shared number_wheel code. Unlike Button_Puzzle4 it does
 * not check the lock, which waits for a press of CheckButton_Puzzle5.
 */
#include "puzzles/Button_Puzzle5.h"

#include "engine/core/object.h"
#include "puzzles/number_wheel.h"

void Button_Puzzle5::on_created() {
    rend = object().get_component<engine::SpriteRenderer>();
}

void Button_Puzzle5::on_press() {
    number_wheel::turn(ActiveIndexNum, Nums, ClickSound, rend);
}

void Button_Puzzle5::describe(engine::ClassBuilder<Button_Puzzle5>& c) {
    c.field("IndexButton", &Button_Puzzle5::IndexButton);
    c.field("Nums", &Button_Puzzle5::Nums);
    c.field("ClickSound", &Button_Puzzle5::ClickSound);
    c.field("ActiveIndexNum", &Button_Puzzle5::ActiveIndexNum);
}
