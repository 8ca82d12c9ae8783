// What the player (or the log) can see: lines, objects, how many, where.
#include <cmath>

#include "app/play/expectation.h"
#include "app/play/play_context.h"
#include "app/play/step_args.h"
#include "app/play/steps.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace mindrooms {

namespace {

// Used when expect_position has no fourth word. It bounds each axis on its own: for an expected 2,
// a seen 2.008 passes and 2.02 does not.
constexpr double kDefaultPositionTolerance = 0.01;

std::string expect_activity(PlayContext& play, const ScriptStep& step, bool want) {
    std::string problem;
    // Asking for the game first reports one that cannot start or has quit. After a quit, find
    // would still answer from the session that is kept.
    if (!play.game(problem)) return problem;
    engine::Object* o = play.find(step.arg(0));
    if (!o) return "expected the object to exist; saw none";
    if (o->active_in_hierarchy() != want)
        return std::string("expected it ") + (want ? "active" : "inactive") + "; saw it " +
               (want ? "inactive" : "active");
    return {};
}

// Active objects named so ("name:X"), tagged so ("tag:X"), or the object at a path (0 or 1).
long count_of(PlayContext& play, GameSession& game, const std::string& what) {
    // rfind from position 0 is a prefix test: it matches at the very start of the text or not at
    // all.
    if (what.rfind("tag:", 0) == 0) return static_cast<long>(game.scene().find_all_with_tag(what.substr(4)).size());
    if (what.rfind("name:", 0) == 0) {
        const std::string name = what.substr(5);
        long n = 0;
        // PlayContext::find gives one object for a name, so counting takes a walk over the scene.
        game.scene().for_each_object([&](engine::Object& o) { n += o.name() == name; }, false);
        return n;
    }
    return play.find(what) ? 1 : 0;
}

}  // namespace

std::string check_expect_position(const ScriptStep& step) {
    // Word 0 names the object; the numbers are x, y and the optional tolerance.
    for (std::size_t i = 1; i < step.arg_count(); ++i) {
        if (std::string p = check_number(step.arg(i), "a number"); !p.empty()) return p;
    }
    double tolerance = 0;
    // The comma operator fills tolerance before it is compared. A fourth word of -1 is refused,
    // while 0 passes and asks for an exact match.
    if (step.arg_count() > 3 && (parse_number(step.arg(3), tolerance), tolerance < 0))
        return "expected a tolerance of 0 or more; saw " + step.arg(3);
    return {};
}

std::string check_expect_count(const ScriptStep& step) {
    if (std::string p = check_expectation_words(step, 1, 0); !p.empty()) return p;
    Expectation e;
    std::size_t used = 0;
    std::string problem;
    read_expectation(step, 1, e, used, problem);
    // The value after "in" is a set such as {1, 2}, not one whole number, so check_whole would
    // refuse it.
    if (e.op == "in" || e.op == "contains") return {};
    return check_whole(e.value.text, 0, 1e9, "a count");
}

std::string run_expect_log(PlayContext& play, const ScriptStep& step) {
    std::size_t at = 0;
    if (!engine::log::find(step.arg(0), play.log_cursor, &at))
        return "expected the log line \"" + step.arg(0) + "\"; saw " + recent_lines(play.log_cursor);
    // One past the match, so a single line cannot satisfy two steps. Lines skipped on the way are
    // behind the cursor for later steps too.
    play.log_cursor = at + 1;
    return {};
}

std::string run_expect_no_log(PlayContext& play, const ScriptStep& step) {
    std::size_t at = 0;
    // The search starts after the last line an expect_log matched. The cursor stays put, so this
    // step hides no lines from the next expect_log.
    if (engine::log::find(step.arg(0), play.log_cursor, &at))
        return "expected no log line \"" + step.arg(0) + "\"; saw \"" + engine::log::line_at(at)->text + "\"";
    return {};
}

std::string run_expect_active(PlayContext& play, const ScriptStep& step) {
    return expect_activity(play, step, true);
}

std::string run_expect_inactive(PlayContext& play, const ScriptStep& step) {
    return expect_activity(play, step, false);
}

std::string run_expect_missing(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    if (engine::Object* o = play.find(step.arg(0))) return "expected no such object; saw " + o->path();
    return {};
}

std::string run_expect_count(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    GameSession* game = play.game(problem);
    if (!game) return problem;
    Expectation e;
    std::size_t used = 0;
    read_expectation(step, 1, e, used, problem);
    return check_expectation(count_of(play, *game, step.arg(0)), e);
}

std::string run_expect_position(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    engine::Object* o = object_arg(play, step, 0, problem);
    if (!o) return problem;
    // With three words the default tolerance stands, as the parse of a fourth is skipped.
    double x = 0, y = 0, tolerance = kDefaultPositionTolerance;
    parse_number(step.arg(1), x);
    parse_number(step.arg(2), y);
    if (step.arg_count() > 3) parse_number(step.arg(3), tolerance);
    const engine::Vec3 p = o->position();
    // The limit itself still passes. The axes are tested apart, so the accepted area is a square,
    // and z is not compared.
    if (std::abs(p.x - x) <= tolerance && std::abs(p.y - y) <= tolerance) return {};
    return "expected (" + shown(x) + ", " + shown(y) + ") within " + shown(tolerance) + "; saw (" + shown(p.x) +
           ", " + shown(p.y) + ")";
}

}  // namespace mindrooms
