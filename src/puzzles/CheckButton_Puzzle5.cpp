/*
 * Pressing swaps the sprite, plays the click and checks the lock, all before the finger is lifted.
 * Releasing only restores the sprite.
 */
#include "puzzles/CheckButton_Puzzle5.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "puzzles/Puzzle5.h"

void CheckButton_Puzzle5::on_created() {
    rend = object().get_component<engine::SpriteRenderer>();
}

void CheckButton_Puzzle5::on_press() {
    if (rend) rend->sprite = DownSprite;
    if (ClickSound) engine::instantiate(ClickSound);
    // Tested after the sprite and sound, so a button with no lock assigned still responds to the
    // press but checks nothing.
    if (!puzzle5) return;
    if (auto* lock = puzzle5->get_component<Puzzle5>()) lock->Check();
}

void CheckButton_Puzzle5::on_release() {
    if (rend) rend->sprite = NormalSprite;
}

void CheckButton_Puzzle5::describe(engine::ClassBuilder<CheckButton_Puzzle5>& c) {
    c.field("ClickSound", &CheckButton_Puzzle5::ClickSound);
    c.field("DownSprite", &CheckButton_Puzzle5::DownSprite);
    c.field("NormalSprite", &CheckButton_Puzzle5::NormalSprite);
    c.field("puzzle5", &CheckButton_Puzzle5::puzzle5);
}
