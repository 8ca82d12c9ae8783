// What a player sees of a dialogue: the words in a bubble or on a button, the state a marker shows, and
// picking an option of the choice panel.
#include "app/game_session.h"
#include "app/play/expectation.h"
#include "app/play/play_context.h"
#include "app/play/step_args.h"
#include "app/play/steps.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/text_label.h"

namespace mindrooms {

namespace {

// The first text label on the object or below it that is shown.
const engine::TextLabel* shown_label(const engine::Object& o) {
    // Searches depth first, the object's own label before those of its children. An inactive
    // object rules out everything below it, while a disabled label does not stop the search among
    // the children.
    if (!o.active_in_hierarchy()) return nullptr;
    if (auto* l = o.get_component<engine::TextLabel>(); l && l->active_and_enabled()) return l;
    for (const engine::Object* child : o.children())
        if (const engine::TextLabel* l = shown_label(*child)) return l;
    return nullptr;
}

// Reads the expected value from the step's words, beginning at index `at`, and compares it with
// what was seen. The text returned serves as the step's result, where empty means success.
std::string compare_at(const ScriptStep& step, std::size_t at, const nlohmann::json& seen) {
    Expectation e;
    std::size_t used = 0;
    std::string problem;
    if (!read_expectation(step, at, e, used, problem)) return problem;
    return check_expectation(seen, e);
}

}  // namespace

std::string run_expect_text(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    engine::Object* o = object_arg(play, step, 0, problem);
    if (!o) return problem;
    const engine::TextLabel* label = shown_label(*o);
    if (!label) return "expected a shown text label on " + o->path() + "; saw none";
    return compare_at(step, 1, nlohmann::json(label->text));
}

// The Animator must sit on the named object itself; unlike the text step, this one does not look
// at the children.
std::string run_expect_state(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    engine::Object* o = object_arg(play, step, 0, problem);
    if (!o) return problem;
    auto* animator = o->get_component<engine::Animator>();
    if (!animator) return "expected an Animator on " + o->path() + "; saw none";
    return compare_at(step, 1, nlohmann::json(animator->current_state()));
}

// Option "2" is the object "Selection_2", looked up through each child of the panel, and the first
// one found is taken. An inactive button counts as missing, since a player could not tap it. `out`
// is written only on success.
bool choice_point(PlayContext& play, const std::string& n, engine::Vec2& out, std::string& problem) {
    GameSession* game = play.game(problem);
    engine::Object* panel = game ? game->scene().find("Selection") : nullptr;
    if (!panel) {
        problem = "expected an open choice panel; saw none";
        return false;
    }
    engine::Object* button = nullptr;
    for (engine::Object* holder : panel->children())
        if (!button) button = holder->find_child("Selection_" + n);
    if (!button || !button->active_in_hierarchy()) {
        problem = "expected option " + n + " on the choice panel; saw none";
        return false;
    }
    out = tap_point(*button);
    return true;
}

std::string run_choose(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    engine::Vec2 p;
    if (!choice_point(play, step.arg(0), p, problem)) return problem;
    // Press and release take a frame each, both at the point found before the press, so a panel
    // that moves in between does not shift the tap. A problem in the first frame stops the step
    // before the release.
    for (engine::PointerPhase phase : {engine::PointerPhase::press, engine::PointerPhase::release})
        if (problem = play.frame({{phase, p}}); !problem.empty()) return problem;
    // Recorded only after both frames went through, so the play's pointer matches the last tap
    // made.
    play.pointer = p;
    return {};
}

std::string check_choose(const ScriptStep& step) {
    // The words are compared as text, so "01" is refused as well as "4".
    const std::string& n = step.arg(0);
    return n == "1" || n == "2" || n == "3" ? "" : "expected an option 1, 2 or 3; saw \"" + n + "\"";
}

}  // namespace mindrooms
