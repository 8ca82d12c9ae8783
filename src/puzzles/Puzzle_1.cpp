/*
 * Holds the state that the sliding board shares with its dots, and turns a full count into the
 * win. Dots report through AddRichtigPos and RemoveRichtigPos as they reach and leave their
 * targets, and the eighth right dot sets the animator's Win trigger. Giving the item and ending
 * the day are not done there: StartWin and Destroy are separate events. The close-up has its own
 * path, where StartFocus allows the closing tap and EndLook makes the character active again.
 */
#include "puzzles/Puzzle_1.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "items/Inventar.h"
#include "puzzles/PuzzleDot.h"
#include "puzzles/dot_board.h"
#include "story/DEComponents.h"
#include "world/Character.h"
#include "world/Looker.h"

bool Puzzle_1::isMove = false;
int Puzzle_1::MapHolePositionX = 2;
int Puzzle_1::MapHolePositionY = 0;
int Puzzle_1::AnzahlRichtigDotPos = 0;
engine::Ref<engine::Animator> Puzzle_1::anim;
bool Puzzle_1::isFocus = false;

void Puzzle_1::on_created() {
    // The hole and the count are shared by every board of the run. A board built anew (the day made
    // again after a new game, a second copy) starts from its own dots: the hole where none stands,
    // the count rebuilt by the dots' own start, and no slide in progress.
    std::vector<dot_board::Dot> dots;
    for (engine::Object* child : object().children()) {
        if (auto* dot = child->get_component<PuzzleDot>()) {
            // The cell is worked out from the position because a dot fills in its own MapPositionX
            // and MapPositionY only in its on_start.
            dots.push_back({dot_board::cell_of(child->local_position()), {dot->NeededPositionX, dot->NeededPositionY}});
        }
    }
    // Without eight dots on eight different cells there is no answer, and the hole keeps its
    // earlier value.
    if (std::optional<dot_board::Cell> hole = dot_board::free_cell(dots)) {
        MapHolePositionX = hole->x;
        MapHolePositionY = hole->y;
    }
    AnzahlRichtigDotPos = 0;
    isMove = false;
}

void Puzzle_1::on_start() {
    // Shared as well: the board that started last is the one whose animator receives the Win
    // trigger.
    anim = object().get_component<engine::Animator>();
}

void Puzzle_1::on_press() {
    // A tap counts only after StartFocus. Clearing the flag straight away keeps a second tap from
    // playing the sound and closing the view again.
    if (!isFocus) return;
    isFocus = false;
    engine::Object* parent = object().parent();
    // The looker sits on the parent and supplies only the sound; without it the view still closes.
    Looker* looker = parent ? parent->get_component<Looker>() : nullptr;
    if (looker && looker->LookEndStartSoundObj) engine::instantiate(looker->LookEndStartSoundObj);
    if (auto* a = object().get_component<engine::Animator>()) a->set_bool("Look", false);
}

void Puzzle_1::StartFocus() {
    isFocus = true;
}

void Puzzle_1::EndLook() {
    Character::isActive = true;
}

void Puzzle_1::AddRichtigPos() {
    AnzahlRichtigDotPos += 1;
    // Tested after each addition, so a board whose dots all start on target wins as the last of
    // them starts.
    if (Winverifikation()) Win();
}

void Puzzle_1::RemoveRichtigPos() {
    AnzahlRichtigDotPos -= 1;
}

bool Puzzle_1::Winverifikation() {
    // First true at 8, one for each dot.
    return AnzahlRichtigDotPos > 7;
}

void Puzzle_1::Win() {
    if (anim) anim->set_trigger("Win");
}

void Puzzle_1::StartWin() {
    Inventar::Add(FertigKeySprite);
    if (WinSoundObj) engine::instantiate(WinSoundObj);
}

void Puzzle_1::Destroy() {
    if (auto* end = object().get_component<DEComponents>()) end->DayEnd();
}

void Puzzle_1::describe(engine::ClassBuilder<Puzzle_1>& c) {
    c.field("WinSoundObj", &Puzzle_1::WinSoundObj);
    c.field("FertigKeySprite", &Puzzle_1::FertigKeySprite);
    c.class_field("isMove", &Puzzle_1::isMove);
    c.class_field("MapHolePositionX", &Puzzle_1::MapHolePositionX);
    c.class_field("MapHolePositionY", &Puzzle_1::MapHolePositionY);
    c.class_field("AnzahlRichtigDotPos", &Puzzle_1::AnzahlRichtigDotPos);
    c.class_field("anim", &Puzzle_1::anim);
    c.class_field("isFocus", &Puzzle_1::isFocus);
    c.event("StartFocus", &Puzzle_1::StartFocus);
    c.event("EndLook", &Puzzle_1::EndLook);
    c.event("StartWin", &Puzzle_1::StartWin);
    c.event("Destroy", &Puzzle_1::Destroy);
}
