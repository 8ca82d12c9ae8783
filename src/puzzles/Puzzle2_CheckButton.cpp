/*
 * Checks the entered combination on the press itself, not on release. While down stays true,
 * sliding off and back on counts as another press and checks again.
 */
#include "puzzles/Puzzle2_CheckButton.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "puzzles/Puzzle_2.h"
#include "puzzles/button_look.h"

void Puzzle2_CheckButton::on_created() {
    rend = object().get_component<engine::SpriteRenderer>();
}

void Puzzle2_CheckButton::on_press() {
    enter = true;
    down = true;
    button_look::show(rend, DownSprite);
    ButtonEvent();
}

// Only enter is cleared: down must survive so that coming back is recognised, and the pressed
// sprite stays until release.
void Puzzle2_CheckButton::on_pointer_leave() {
    if (down) enter = false;
}

void Puzzle2_CheckButton::on_pointer_enter() {
    // The enter test stops a repeated enter call from checking twice, since on_press has already
    // set it.
    if (!down || enter) return;
    enter = true;
    button_look::show(rend, DownSprite);
    ButtonEvent();
}

void Puzzle2_CheckButton::on_release() {
    engine::log::info("PM0");
    if (!down) return;
    engine::log::info("PM1");
    enter = false;
    down = false;
    button_look::show(rend, SleepSprite);
}

void Puzzle2_CheckButton::ButtonEvent() {
    if (SoundClickObj) engine::instantiate(SoundClickObj);
    Puzzle_2::CheckCombination();
}

void Puzzle2_CheckButton::describe(engine::ClassBuilder<Puzzle2_CheckButton>& c) {
    c.field("SleepSprite", &Puzzle2_CheckButton::SleepSprite);
    c.field("DownSprite", &Puzzle2_CheckButton::DownSprite);
    c.field("SoundClickObj", &Puzzle2_CheckButton::SoundClickObj);
    c.field("enter", &Puzzle2_CheckButton::enter);
    c.field("down", &Puzzle2_CheckButton::down);
}
