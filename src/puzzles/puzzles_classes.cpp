/*
 * Makes the puzzle behaviours known to the engine's class registry under text names. It holds no
 * state and no puzzle logic; the names of fields and events come from the describe functions of
 * the classes themselves.
 */
#include "puzzles/puzzles_classes.h"

#include "puzzles/BlickSumbol.h"
#include "puzzles/Button_Puzzle4.h"
#include "puzzles/Button_Puzzle5.h"
#include "puzzles/CheckButton_Puzzle5.h"
#include "puzzles/Door_Puzzle4.h"
#include "puzzles/FinalPuzzleSign.h"
#include "puzzles/LookObjPuzzle3.h"
#include "puzzles/LookObj_Puzzle_2.h"
#include "puzzles/Puzzle2_CheckButton.h"
#include "puzzles/Puzzle2_TopButton.h"
#include "puzzles/Puzzle3_Button.h"
#include "puzzles/Puzzle4.h"
#include "puzzles/Puzzle5.h"
#include "puzzles/PuzzleDot.h"
#include "puzzles/Puzzle_1.h"
#include "puzzles/Puzzle_2.h"
#include "puzzles/Puzzle_3.h"

// Each text repeats its C++ class name but is not tied to it, so renaming a class in code alone
// leaves the registered name as it was. That matters wherever a class is found by name, as
// staging_calls does with class_info().name. A new behaviour in this folder needs its header above
// as well as a line here.
void register_puzzles_classes() {
    engine::register_class<Puzzle_1>("Puzzle_1");
    engine::register_class<PuzzleDot>("PuzzleDot");
    engine::register_class<Puzzle_2>("Puzzle_2");
    engine::register_class<Puzzle2_TopButton>("Puzzle2_TopButton");
    engine::register_class<Puzzle2_CheckButton>("Puzzle2_CheckButton");
    engine::register_class<LookObj_Puzzle_2>("LookObj_Puzzle_2");
    engine::register_class<Puzzle_3>("Puzzle_3");
    engine::register_class<BlickSumbol>("BlickSumbol");
    engine::register_class<Puzzle3_Button>("Puzzle3_Button");
    engine::register_class<LookObjPuzzle3>("LookObjPuzzle3");
    engine::register_class<FinalPuzzleSign>("FinalPuzzleSign");
    engine::register_class<Puzzle4>("Puzzle4");
    engine::register_class<Puzzle5>("Puzzle5");
    engine::register_class<Button_Puzzle4>("Button_Puzzle4");
    engine::register_class<Button_Puzzle5>("Button_Puzzle5");
    engine::register_class<CheckButton_Puzzle5>("CheckButton_Puzzle5");
    engine::register_class<Door_Puzzle4>("Door_Puzzle4");
}
