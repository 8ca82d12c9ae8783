/*
 * Appends its number to the combination shared through Puzzle_2, which Puzzle2_CheckButton later
 * has checked. As there, down marks a press still held and enter whether the pointer is on the
 * button.
 */
#include "puzzles/Puzzle2_TopButton.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "puzzles/Puzzle_2.h"
#include "puzzles/button_look.h"

void Puzzle2_TopButton::on_created() {
    rend = object().get_component<engine::SpriteRenderer>();
}

void Puzzle2_TopButton::on_press() {
    enter = true;
    down = true;
    button_look::show(rend, DownSprite);
    ButtonEvent();
}

void Puzzle2_TopButton::on_pointer_leave() {
    if (!down) return;
    button_look::show(rend, SleepSprite);
    enter = false;
}

// Sliding off and back on while held enters the number again: button 3 pressed, left and
// re-entered adds "33".
void Puzzle2_TopButton::on_pointer_enter() {
    if (!down || enter) return;
    enter = true;
    button_look::show(rend, DownSprite);
    ButtonEvent();
}

void Puzzle2_TopButton::on_release() {
    if (!down) return;
    button_look::show(rend, SleepSprite);
    enter = false;
    down = false;
}

void Puzzle2_TopButton::ButtonEvent() {
    if (SoundClickObj) engine::instantiate(SoundClickObj);
    // Appended as text, so order counts: 1 and then 3 onto an empty combination gives "13", not a
    // sum.
    Puzzle_2::BuildCombination += std::to_string(IndexButton);
}

void Puzzle2_TopButton::describe(engine::ClassBuilder<Puzzle2_TopButton>& c) {
    c.field("IndexButton", &Puzzle2_TopButton::IndexButton);
    c.field("SleepSprite", &Puzzle2_TopButton::SleepSprite);
    c.field("DownSprite", &Puzzle2_TopButton::DownSprite);
    c.field("SoundClickObj", &Puzzle2_TopButton::SoundClickObj);
    c.field("enter", &Puzzle2_TopButton::enter);
    c.field("down", &Puzzle2_TopButton::down);
}
