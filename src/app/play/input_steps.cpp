// The player's hands and the phone's buttons.
#include <cmath>

#include "app/play/play_context.h"
#include "app/play/step_args.h"
#include "app/play/steps.h"
#include "character/ChSprite.h"
#include "engine/core/object.h"
#include "world/Character.h"

namespace mindrooms {

namespace {

using engine::PointerPhase;

// A walk never lasts this long in one room; the limit only ends a walk that never ends.
constexpr double kWalkLimitSeconds = 30;
// A finger held this long and still is a long press (the game takes half a second).
constexpr double kLongPressSeconds = 0.6;

// Press and release go in separate frames, so a tap plays two. The pointer state changes only
// after a frame that reported no problem.
std::string tap(PlayContext& play, engine::Vec2 p) {
    if (std::string problem = play.frame({{PointerPhase::press, p}}); !problem.empty()) return problem;
    play.pointer = p;
    play.pointer_down = true;
    if (std::string problem = play.frame({{PointerPhase::release, p}}); !problem.empty()) return problem;
    play.pointer_down = false;
    return {};
}

// The character stands at rest: no step left and its sprite back home.
bool at_rest() {
    // Way may be null, which counts as no steps left, just as an empty one does.
    if (Character::Way && !Character::Way->empty()) return false;
    engine::Object* sprite = ChSprite::Obj.get();
    // Without a sprite there is nothing left to slide home. The comparison with 0 is exact, so a
    // sprite still a little off its place keeps the walk going.
    return !sprite || sprite->local_position().x == 0;
}

std::string cell(engine::Vec2 c) {
    return "(" + shown(c.x) + ", " + shown(c.y) + ")";
}

}  // namespace

// Control is tested first: once it is gone the walk counts as over, even with steps left in Way.
bool walk_ended() {
    return !Character::isActive || at_rest();
}

std::string check_point(const ScriptStep& step) {
    // Two words are coordinates and can be checked without a game. Other forms pass here and are
    // resolved by point_arg when the step runs.
    if (step.arg_count() == 2) {
        if (std::string p = check_number(step.arg(0), "two numbers"); !p.empty()) return p;
        return check_number(step.arg(1), "two numbers");
    }
    return {};
}

std::string check_walk_to(const ScriptStep& step) {
    // Only the optional time limit is checked now; the object is looked up when run_walk_to has a
    // game.
    return step.arg_count() > 1 ? check_seconds(step.arg(1), false) : "";
}

std::string run_tap(PlayContext& play, const ScriptStep& step) {
    engine::Vec2 p;
    std::string problem;
    if (!point_arg(play, step, 0, p, problem)) return problem;
    return tap(play, p);
}

std::string run_press(PlayContext& play, const ScriptStep& step) {
    engine::Vec2 p;
    std::string problem;
    if (!point_arg(play, step, 0, p, problem)) return problem;
    if (problem = play.frame({{PointerPhase::press, p}}); !problem.empty()) return problem;
    play.pointer = p;
    // The pointer stays down after this step. run_drag and run_release refuse to work unless it
    // is.
    play.pointer_down = true;
    return {};
}

std::string run_long_press(PlayContext& play, const ScriptStep& step) {
    engine::Vec2 p;
    std::string problem;
    if (!point_arg(play, step, 0, p, problem)) return problem;
    if (problem = play.frame({{PointerPhase::press, p}}); !problem.empty()) return problem;
    play.pointer = p;
    play.pointer_down = true;
    // 0.6 s at 60 frames a second is 36 frames. The float frame time puts the quotient just under
    // 36, so cutting it off would give 35.
    const long held = std::lround(kLongPressSeconds / PlayContext::kFrameSeconds);
    for (long i = 0; i < held; ++i) {
        // Frames without events hold the finger where it was pressed.
        if (problem = play.frame(); !problem.empty()) return problem;
    }
    if (problem = play.frame({{PointerPhase::release, p}}); !problem.empty()) return problem;
    play.pointer_down = false;
    return {};
}

std::string run_drag(PlayContext& play, const ScriptStep& step) {
    engine::Vec2 p;
    std::string problem;
    if (!point_arg(play, step, 0, p, problem)) return problem;
    if (!play.pointer_down) return "expected the pointer down; saw it up";
    // The whole move happens in one frame, so a gradual drag takes several drag steps.
    if (problem = play.frame({{PointerPhase::move, p}}); !problem.empty()) return problem;
    play.pointer = p;
    return {};
}

std::string run_release(PlayContext& play, const ScriptStep& step) {
    // Without a point the finger lifts where the last press or drag left it.
    engine::Vec2 p = play.pointer;
    std::string problem;
    if (step.arg_count() > 0 && !point_arg(play, step, 0, p, problem)) return problem;
    if (!play.pointer_down) return "expected the pointer down; saw it up";
    if (problem = play.frame({{PointerPhase::release, p}}); !problem.empty()) return problem;
    play.pointer = p;
    play.pointer_down = false;
    return {};
}

std::string run_walk_to(PlayContext& play, const ScriptStep& step) {
    engine::Vec2 p;
    std::string problem;
    if (!object_point(play, step, 0, p, problem)) return problem;
    // Without this test the step would pass with no walk at all, because walk_ended is true
    // whenever control is away.
    if (!Character::isActive) return "expected the player in control (isActive of Character); saw it false";
    // The tap must come before run_until, which asks walk_ended before its first frame: a
    // character not yet sent anywhere is at rest and would end the wait at once.
    if (problem = tap(play, p); !problem.empty()) return problem;
    double limit = kWalkLimitSeconds;
    if (step.arg_count() > 1) parse_number(step.arg(1), limit);
    // A reaction on arrival (a dialogue, a door) takes control away: that is an arrival too.
    const bool ended = play.run_until(walk_ended, limit, problem);
    // run_until returns false both for a failed frame and for a timeout, so the problem is looked
    // at first.
    if (!problem.empty()) return problem;
    if (!ended)
        return "expected the walk over within " + shown(limit) + " s; saw the character at " +
               cell(Character::PosInMap) + " still walking";
    // The way can run out short of the goal, so the cell is compared as well. When control was
    // taken away the position is not judged.
    if (Character::isActive && Character::PosInMap != Character::FinalPosInMap)
        return "expected the character to arrive at " + cell(Character::FinalPosInMap) + "; saw it stop at " +
               cell(Character::PosInMap);
    return {};
}

std::string run_background(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    GameSession* game = play.game(problem);
    if (!game) return problem;
    if (!play.background_since.empty())
        return "expected the game in the foreground; saw it in the background since " + play.background_since;
    // What the phone's "entering the background" hook does: the save is written now, as the app may be
    // killed without another frame.
    game->commit_store();
    // While this is set, PlayContext::frame refuses to play. It holds the step's file and line for
    // the messages.
    play.background_since = step.where();
    return {};
}

std::string run_foreground(PlayContext& play, const ScriptStep&) {
    if (play.background_since.empty()) return "expected the game in the background; saw it in the foreground";
    // Clearing the mark is enough to let frames run again; none is played here.
    play.background_since.clear();
    return {};
}

std::string run_back(PlayContext& play, const ScriptStep&) {
    std::string problem;
    GameSession* game = play.game(problem);
    if (!game) return problem;
    if (!play.background_since.empty())
        return "expected the game in the foreground; saw it in the background since " + play.background_since;
    game->back();
    // The button is read as the next frame's input.
    return play.frame();
}

}  // namespace mindrooms
