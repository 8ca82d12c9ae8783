// What the close-ups, the puzzles and the menus need of their content: the tags and children they
// find, the parts that must be there, and a sliding-dot board that can be solved at all.
#include <string>
#include <vector>

#include "check/requirements.h"
#include "check/rule_registry.h"
#include "engine/core/object.h"
#include "menus/ClosePouseInfoPanelButton.h"
#include "menus/ExitButton.h"
#include "menus/InfoButton.h"
#include "menus/PlayButton.h"
#include "menus/PouseInfoButton.h"
#include "menus/QwestionL.h"
#include "menus/QwestionPanel.h"
#include "menus/QwestionR.h"
#include "menus/ReplayButton.h"
#include "puzzles/Button_Puzzle4.h"
#include "puzzles/Button_Puzzle5.h"
#include "puzzles/Puzzle3_Button.h"
#include "puzzles/Puzzle4.h"
#include "puzzles/Puzzle5.h"
#include "puzzles/PuzzleDot.h"
#include "puzzles/Puzzle_1.h"
#include "puzzles/dot_board.h"

namespace check {

namespace {

// The call runs during static initialisation, and the bool exists only to give it a place at
// namespace scope. A behaviour string is compared with the class name exactly, so a row with
// another spelling matches no object and checks nothing. Components must sit on the same object,
// while a children path such as "LookObj/PuzzleImage/BlickSumbol" is followed down from the object
// that carries the behaviour.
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

// Turns the placed children of a Puzzle_1 object into a board of current cell and target cell
// pairs, then tests the layout before the solvability.
[[maybe_unused]] const bool board_rule = add_rule("sliding-dot boards", [](const CheckInput& in, Findings& out) {
    in.for_each_object([&out](const engine::Object& o, const std::string& file) {
        if (!o.get_component<Puzzle_1>()) return;
        std::vector<dot_board::Dot> dots;
        for (const engine::Object* child : o.children()) {
            const auto* dot = child->get_component<PuzzleDot>();
            if (!dot) continue;
            // The cell comes from the local position, so a dot counts only as a direct child of
            // the board; a PuzzleDot nested deeper is not seen. The target pair is taken from the
            // dot's own fields.
            dots.push_back({dot_board::cell_of(child->local_position()), {dot->NeededPositionX, dot->NeededPositionY}});
            if (dot->DotSoundObjekten.size() < 4)
                out.push_back({file, child->path(), "PuzzleDot needs four slide sounds in DotSoundObjekten"});
        }
        // This has to come first: whether slides can reach the targets is a question only for a
        // board with eight dots and one free cell. The number in the message counts dots, not
        // different cells, so eight dots with two on one cell are still printed as 8.
        if (!dot_board::free_cell(dots)) {
            out.push_back({file, o.path(),
                           "a sliding-dot board needs eight PuzzleDot children on eight different cells (local x "
                           "-0.5, 0 or 0.5, y 0.5, 0 or -0.5); it has " +
                               std::to_string(dots.size())});
        } else if (!dot_board::solvable(dots)) {
            // On a three by three board with one gap, slides reach only half of all arrangements,
            // since they keep the parity of the dots' order. Exchanging any two dots flips that
            // parity, which is why a single swap is enough advice.
            out.push_back({file, o.path(), "the dots cannot reach their targets by slides: swap two dots' places"});
        }
    });
});

// A list whose items the button's action reads: it must hold at least `least`, every one set.
template <class B>
void need_objects(const engine::Object& o, const std::string& file, const char* cls, const char* field,
                  std::size_t least, Findings& out) {
    const B* b = o.get_component<B>();
    if (!b) return;
    // The button classes name their list differently, so the member is chosen at compile time:
    // EventObjekts where B has it, otherwise EventObjs. The explicit reference return type avoids
    // a copy of the list. The field argument serves the message alone and must be kept in step by
    // the caller.
    const auto& list = [b]() -> const std::vector<engine::ObjectRef>& {
        if constexpr (requires { b->EventObjekts; }) return b->EventObjekts;
        else return b->EventObjs;
    }();
    // Counts the set entries before the first empty one, because the action reads by position.
    // With a least of 2, set-empty-set counts 1 and is reported, while set-set-empty counts 2 and
    // passes.
    std::size_t set = 0;
    while (set < list.size() && list[set]) ++set;
    if (set < least)
        out.push_back({file, o.path(), std::string(cls) + " needs " + std::to_string(least) + " object" +
                                           (least > 1 ? "s" : "") + " in " + field + " (its action reads them)"});
}

// An unset reference and an object that lacks a QwestionPanel give the same finding. B must have a
// QwestionPanelObj member, or the template does not compile.
template <class B>
void need_question_panel(const engine::Object& o, const std::string& file, const char* cls, Findings& out) {
    const B* b = o.get_component<B>();
    if (!b) return;
    const engine::Object* panel = b->QwestionPanelObj.get();
    if (!panel || !panel->get_component<QwestionPanel>())
        out.push_back({file, o.path(), std::string(cls) + ": QwestionPanelObj must name an object with a QwestionPanel"});
}

// Follows the fixed path child 0, then its child 0, and counts the direct children there that
// carry a Wheel. If either step finds no child the count stays 0 and is reported as such.
template <class Wheel>
void need_wheels(const engine::Object& o, const std::string& file, const char* cls, std::size_t count,
                 Findings& out) {
    const engine::Object* first = o.child(0);
    const engine::Object* row = first ? first->child(0) : nullptr;
    std::size_t wheels = 0;
    if (row) {
        for (const engine::Object* w : row->children()) wheels += w->get_component<Wheel>() != nullptr;
    }
    // Extra wheels pass, and children without the component are left out of the count, so other
    // objects may stand in the row.
    if (wheels < count)
        out.push_back({file, o.path(), std::string(cls) + " reads " + std::to_string(count) +
                                           " wheels below its child 0's child 0; it has " + std::to_string(wheels)});
}

// The helpers are called for every object and return at once when the class is not on it. The
// checks are independent, so one object can give several findings in a single run.
[[maybe_unused]] const bool parts_rule = add_rule("puzzle and menu parts", [](const CheckInput& in, Findings& out) {
    in.for_each_object([&out](const engine::Object& o, const std::string& file) {
        need_objects<PlayButton>(o, file, "PlayButton", "EventObjs", 1, out);
        need_objects<PouseInfoButton>(o, file, "PouseInfoButton", "EventObjs", 2, out);
        need_objects<InfoButton>(o, file, "InfoButton", "EventObjs", 1, out);
        need_objects<ClosePouseInfoPanelButton>(o, file, "ClosePouseInfoPanelButton", "EventObjs", 1, out);
        need_objects<QwestionL>(o, file, "QwestionL", "EventObjekts", 1, out);
        need_objects<QwestionR>(o, file, "QwestionR", "EventObjekts", 1, out);
        need_question_panel<ExitButton>(o, file, "ExitButton", out);
        need_question_panel<ReplayButton>(o, file, "ReplayButton", out);
        // Only the length of the list is tested here, not whether its entries are set; the same
        // holds for the Nums lists below.
        if (const auto* b = o.get_component<Puzzle3_Button>(); b && b->SoundWin.size() < 8)
            out.push_back({file, o.path(), "Puzzle3_Button needs eight SoundWin sounds (one per right tap, 1 to 7)"});
        if (const auto* w = o.get_component<Button_Puzzle4>(); w && w->Nums.size() < 10)
            out.push_back({file, o.path(), "Button_Puzzle4 needs ten digit pictures in Nums"});
        if (const auto* w = o.get_component<Button_Puzzle5>(); w && w->Nums.size() < 10)
            out.push_back({file, o.path(), "Button_Puzzle5 needs ten digit pictures in Nums"});
        // The wheel count comes from the combination itself, so a longer or shorter
        // NeededCombination changes both the test and its message.
        if (const auto* lock = o.get_component<Puzzle4>()) {
            need_wheels<Button_Puzzle4>(o, file, "Puzzle4", Puzzle4::NeededCombination.size(), out);
            if (!lock->OpennedDoor) out.push_back({file, o.path(), "Puzzle4 needs the door it opens (OpennedDoor)"});
            // Starts at the lock and takes five parent steps, so i = 0 gives its parent and i = 4
            // its fifth ancestor. The test of day stops the climb at the tree's root; a lock only
            // three levels deep ends with null and is reported like a wrong tag.
            const engine::Object* day = &o;
            for (int i = 0; i < 5 && day; ++i) day = day->parent();
            // The lock reads its day's name there (it stays shut on Day_7).
            if (!day || day->tag() != "Day")
                out.push_back({file, o.path(), "a Puzzle4 lock must stand five levels below its day's object"});
        }
        // Puzzle5 shares the wheel layout, but no door or day is asked of it here.
        if (o.get_component<Puzzle5>())
            need_wheels<Button_Puzzle5>(o, file, "Puzzle5", Puzzle5::NeededCombination.size(), out);
    });
});

}  // namespace

}  // namespace check
