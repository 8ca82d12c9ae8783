/*
 * Judges the three wheels in one go and turns the verdict into an object switch on the lock. Check
 * ends in exactly one call of Win or Lose; both pass through Switch, with 0 for right and 1 for
 * wrong, and Win adds the animation and the sound.
 */
#include "puzzles/Puzzle5.h"

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "puzzles/Button_Puzzle5.h"
#include "puzzles/number_wheel.h"
#include "story/Aktivator.h"
#include "story/Deaktivator.h"

std::string Puzzle5::NeededCombination = "415";

void Puzzle5::Check() {
    const std::vector<int> digits = number_wheel::digits<Button_Puzzle5>(object());
    // The bound is fixed, so a fourth wheel would have no say in the result.
    for (std::size_t i = 0; i < 3; ++i) {
        // A lock with fewer wheels cannot show its answer.
        if (i >= digits.size()) {
            Lose();
            return;
        }
        engine::log::info("[" + std::to_string(i) + "] = " + std::to_string(digits[i]));
        // With "415" the first wheel must show 4, since '4' - '0' is 4. A child without a wheel
        // reads as -1 and loses.
        if (digits[i] != NeededCombination[i] - '0') {
            Lose();
            return;
        }
    }
    Win();
}

void Puzzle5::Win() {
    engine::log::info("Win!!!");
    if (auto* a = object().get_component<engine::Animator>()) a->set_trigger("Finish");
    if (WinSound) engine::instantiate(WinSound);
    Switch(0);
}

void Puzzle5::Lose() {
    Switch(1);
}

// The two halves are independent: a lock that lacks one of the components still runs the other.
void Puzzle5::Switch(int index) {
    // Each picks, among the switches of its kind on the lock, the one with that index.
    if (auto* off = object().get_component<Deaktivator>()) off->Deaktivieren(index);
    if (auto* on = object().get_component<Aktivator>()) on->Aktivieren(index);
}

void Puzzle5::describe(engine::ClassBuilder<Puzzle5>& c) {
    c.field("WinSound", &Puzzle5::WinSound);
    c.class_field("NeededCombination", &Puzzle5::NeededCombination);
    c.event("Check", &Puzzle5::Check);
    c.event("Win", &Puzzle5::Win);
    c.event("Lose", &Puzzle5::Lose);
}
