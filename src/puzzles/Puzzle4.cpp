/*
 * Compares the digits on the lock's wheels with a shared combination and, on a full match, sets
 * off the animations and the sound of the win. Check reads the wheels afresh on each call and
 * leaves at the first wrong digit, so a partly right lock shows up nowhere but in the log. Win is
 * also an event of its own and does not test the digits again.
 */
#include "puzzles/Puzzle4.h"

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "puzzles/Button_Puzzle4.h"
#include "puzzles/number_wheel.h"

std::string Puzzle4::NeededCombination = "7362";

void Puzzle4::Check() {
    const std::vector<int> digits = number_wheel::digits<Button_Puzzle4>(object());
    for (std::size_t i = 0; i < NeededCombination.size(); ++i) {
        // Too few wheels can never win, while wheels beyond the combination's length are ignored.
        if (i >= digits.size()) return;
        engine::log::info("[" + std::to_string(i) + "] = " + std::to_string(digits[i]));
        // The character code becomes a number: '7' - '0' is 7. A child without a wheel reads as
        // -1, which matches no digit.
        const int wanted = NeededCombination[i] - '0';
        if (digits[i] != wanted) {
            engine::log::info(std::to_string(digits[i]) + " != " + std::to_string(wanted));
            return;
        }
    }
    Win();
}

void Puzzle4::Win() {
    // The day is expected exactly five parents up. With a shorter chain the name stays empty, and
    // the win goes ahead.
    engine::Object* day = number_wheel::ancestor(object(), 5);
    const std::string name = day ? day->name() : std::string();
    // On that day the lock stays shut.
    if (name == "Day_7") return;
    engine::log::info("Real Name = " + name);
    if (auto* a = object().get_component<engine::Animator>()) a->set_trigger("Finish");
    if (OpennedDoor) {
        if (auto* a = OpennedDoor->get_component<engine::Animator>()) a->set_trigger("Open");
    }
    if (WinSound) engine::instantiate(WinSound);
}

void Puzzle4::describe(engine::ClassBuilder<Puzzle4>& c) {
    c.field("WinSound", &Puzzle4::WinSound);
    c.field("OpennedDoor", &Puzzle4::OpennedDoor);
    c.class_field("NeededCombination", &Puzzle4::NeededCombination);
    c.event("Check", &Puzzle4::Check);
    c.event("Win", &Puzzle4::Win);
}
