/*
 * Checks the sequence built by the player against two fixed answers and plays the outcome that
 * belongs to the one matched. Everything CheckCombination needs is static: it reaches a puzzle
 * object through ActivePuzzle_2, which on_created points at the latest puzzle made. A check always
 * ends by clearing the sequence, right or wrong, so the next try starts from nothing.
 */
#include "puzzles/Puzzle_2.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "staging/Reposer.h"

std::string Puzzle_2::BuildCombination;
std::vector<std::string> Puzzle_2::WinCombination;
engine::ObjectRef Puzzle_2::SoundWinObj;
engine::Ref<Puzzle_2> Puzzle_2::ActivePuzzle_2;
std::vector<engine::ObjectRef> Puzzle_2::OpenningBariers;

// Copies the content's sound and barriers from the object's own fields into the shared ones that
// Win reads. A newer puzzle therefore replaces them for an older one too, and a half-built
// sequence is dropped.
void Puzzle_2::on_created() {
    WinCombination.push_back("2314132");
    WinCombination.push_back("312443");
    BuildCombination.clear();
    SoundWinObj = soundWinObj;
    ActivePuzzle_2 = this;
    OpenningBariers = openningBariers;
}

void Puzzle_2::CheckCombination() {
    for (std::size_t i = 0; i < WinCombination.size(); ++i) {
        // The whole string must match: "2314132" gives index 0 and "312443" gives 1, while an
        // extra digit at the end matches neither.
        if (BuildCombination != WinCombination[i]) continue;
        // Each puzzle made appends the pair again; the first match is always one of the first two.
        if (ActivePuzzle_2) ActivePuzzle_2->Win(static_cast<int>(i));
        break;
    }
    Restart();
}

void Puzzle_2::Win(int IndexWinCombination) {
    if (SoundWinObj) engine::instantiate(SoundWinObj);
    if (engine::Object* panel = object().child(0)) {
        if (auto* a = panel->get_component<engine::Animator>()) a->set_bool("Look", false);
    }
    engine::log::info("IndexWinCombination = " + std::to_string(IndexWinCombination));
    // Index 1 goes to the Reposer as its argument; index 0 opens the first barrier in the list,
    // the only one used.
    if (IndexWinCombination != 0) {
        if (auto* reposer = object().get_component<Reposer>()) reposer->Repos(IndexWinCombination);
    } else if (!OpenningBariers.empty() && OpenningBariers[0]) {
        if (auto* a = OpenningBariers[0]->get_component<engine::Animator>()) a->set_bool("Open", true);
    }
}

void Puzzle_2::Restart() {
    BuildCombination.clear();
}

void Puzzle_2::describe(engine::ClassBuilder<Puzzle_2>& c) {
    c.field("openningBariers", &Puzzle_2::openningBariers);
    c.field("soundWinObj", &Puzzle_2::soundWinObj);
    c.class_field("BuildCombination", &Puzzle_2::BuildCombination);
    c.class_field("WinCombination", &Puzzle_2::WinCombination);
    c.class_field("SoundWinObj", &Puzzle_2::SoundWinObj);
    c.class_field("ActivePuzzle_2", &Puzzle_2::ActivePuzzle_2);
    c.class_field("OpenningBariers", &Puzzle_2::OpenningBariers);
}
