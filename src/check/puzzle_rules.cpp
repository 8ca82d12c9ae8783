// What the close-ups, the puzzles and the menus need of their content: the tags and children they
// find, the parts that must be there, and a sliding-dot board that can be solved at all.
#include <string>
#include <vector>

#include "check/requirements.h"
#include "check/rule_registry.h"
#include "engine/core/object.h"
#include "puzzles/PuzzleDot.h"
#include "puzzles/Puzzle_1.h"
#include "puzzles/dot_board.h"

namespace check {

namespace {

[[maybe_unused]] const bool required = add_requirements(
    "puzzles", {
                   // Every close-up is shown through its state machine's "Look".
                   {.behaviour = "LookObj", .components = {"Animator"}},
                   {.behaviour = "Puzzle_1", .components = {"Animator", "DEComponents"}},
                   {.behaviour = "PuzzleDot", .components = {"Animator"}},
                   {.behaviour = "Puzzle_2", .components = {"Looker"}},
                   {.behaviour = "LookObj_Puzzle_2", .components = {"Animator"}},
                   {.behaviour = "Puzzle_3", .children = {"LookObj/PuzzleImage/BlickSumbol"}, .components = {"Looker"}},
                   {.behaviour = "BlickSumbol", .components = {"Animator", "SpriteRenderer"}},
                   {.behaviour = "Puzzle3_Button", .components = {"SpriteRenderer"}},
                   {.behaviour = "LookObjPuzzle3", .components = {"Animator"}},
                   {.behaviour = "Button_Puzzle4", .components = {"SpriteRenderer"}},
                   {.behaviour = "Button_Puzzle5", .components = {"SpriteRenderer"}},
                   {.behaviour = "Puzzle4", .components = {"Animator"}},
                   {.behaviour = "Puzzle5", .components = {"Animator"}},
                   {.behaviour = "CheckButton_Puzzle5", .components = {"SpriteRenderer"}},
                   // The pause panel's information button hides "Canvas" and "PouseFon" of the panel.
                   {.behaviour = "QwestionPanel", .children = {"QwestionText"}, .components = {"Animator"}},
                   {.behaviour = "PouseButton", .components = {"Animator"}},
               });

[[maybe_unused]] const bool board_rule = add_rule("sliding-dot boards", [](const CheckInput& in, Findings& out) {
    in.for_each_object([&out](const engine::Object& o, const std::string& file) {
        if (!o.get_component<Puzzle_1>()) return;
        std::vector<dot_board::Dot> dots;
        for (const engine::Object* child : o.children()) {
            const auto* dot = child->get_component<PuzzleDot>();
            if (!dot) continue;
            dots.push_back({dot_board::cell_of(child->local_position()), {dot->NeededPositionX, dot->NeededPositionY}});
            if (dot->DotSoundObjekten.size() < 4)
                out.push_back({file, child->path(), "PuzzleDot needs four slide sounds in DotSoundObjekten"});
        }
        if (!dot_board::free_cell(dots)) {
            out.push_back({file, o.path(),
                           "a sliding-dot board needs eight PuzzleDot children on eight different cells (local x "
                           "-0.5, 0 or 0.5, y 0.5, 0 or -0.5); it has " +
                               std::to_string(dots.size())});
        } else if (!dot_board::solvable(dots)) {
            out.push_back({file, o.path(), "the dots cannot reach their targets by slides: swap two dots' places"});
        }
    });
});

}  // namespace

}  // namespace check
