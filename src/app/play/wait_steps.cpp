// Letting the game run: for a time, a number of frames, or until something shows.
#include <cmath>

#include "app/play/expectation.h"
#include "app/play/play_context.h"
#include "app/play/step_args.h"
#include "app/play/steps.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/reflect/registry.h"

namespace mindrooms {

namespace {

// In seconds of waiting, for steps that leave the limit out.
constexpr double kDefaultLimitSeconds = 10;

// The limit is optional and would stand at index `at`. The result of the parse is not looked at,
// so a malformed limit has to be caught by the step's check before the step runs.
double limit_or_default(const ScriptStep& step, std::size_t at) {
    double limit = kDefaultLimitSeconds;
    if (step.arg_count() > at) parse_number(step.arg(at), limit);
    return limit;
}

// Stops at the first frame that reports a problem and hands that text up as the step's own result.
std::string run_frames(PlayContext& play, long frames) {
    for (long i = 0; i < frames; ++i) {
        if (std::string problem = play.frame(); !problem.empty()) return problem;
    }
    return {};
}

}  // namespace

// A wait must run at least a frame: "wait 1e9", "inf" or "nan" would otherwise pass having run none.
std::string check_wait(const ScriptStep& step) {
    return check_seconds(step.arg(0), false);
}

// The ceiling is the longest wait in seconds turned into frames.
std::string check_wait_frames(const ScriptStep& step) {
    return check_whole(step.arg(0), 1, PlayContext::kMaxWaitSeconds / PlayContext::kFrameSeconds,
                       "a whole number of frames");
}

std::string check_limit_at_1(const ScriptStep& step) {
    return step.arg_count() > 1 ? check_seconds(step.arg(1), true) : "";
}

// The expectation starts at argument 2 and can take a varying number of words, so the limit's
// place is known only after reading it: with `used` at 2, the limit is argument 4. The words are
// checked first because the problem from the second reading is not looked at.
std::string check_wait_until(const ScriptStep& step) {
    if (std::string problem = check_expectation_words(step, 2, 1); !problem.empty()) return problem;
    Expectation e;
    std::size_t used = 0;
    std::string problem;
    read_expectation(step, 2, e, used, problem);
    return step.arg_count() > 2 + used ? check_seconds(step.arg(2 + used), true) : "";
}

std::string run_wait(PlayContext& play, const ScriptStep& step) {
    double seconds = 0;
    parse_number(step.arg(0), seconds);
    // Rounds to the nearest frame but never below one: at 1/60 s, 0.5 s gives 30 frames, while
    // 0.001 s rounds to 0 and is raised to 1.
    return run_frames(play, std::max(1L, std::lround(seconds / PlayContext::kFrameSeconds)));
}

std::string run_wait_frames(PlayContext& play, const ScriptStep& step) {
    double frames = 0;
    parse_number(step.arg(0), frames);
    return run_frames(play, static_cast<long>(frames));
}

std::string run_wait_log(PlayContext& play, const ScriptStep& step) {
    const double limit = limit_or_default(step, 1);
    std::size_t at = 0;
    std::string problem;
    // The condition fills `at` with the index of the matching line, which the cursor update below
    // relies on.
    const bool seen =
        play.run_until([&] { return engine::log::find(step.arg(0), play.log_cursor, &at); }, limit, problem);
    if (!problem.empty()) return problem;
    if (!seen)
        return "expected the log line \"" + step.arg(0) + "\" within " + shown(limit) + " s; saw " +
               recent_lines(play.log_cursor);
    // Steps past the matched line, so that a later log step cannot match it again.
    play.log_cursor = at + 1;
    return {};
}

std::string run_wait_until(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    // Class and field are looked up once before the wait, so a misspelt name fails at once instead
    // of after the whole limit.
    const engine::ClassInfo* c = engine::registry().find(step.arg(0));
    if (!c) return "expected a class " + step.arg(0) + "; saw none";
    const engine::FieldInfo* f = c->find_class_field(step.arg(1));
    if (!f) return "expected a class-level field " + step.arg(1) + " of " + step.arg(0) + "; saw none";
    Expectation e;
    std::size_t used = 0;
    read_expectation(step, 2, e, used, problem);
    const double limit = limit_or_default(step, 2 + used);
    std::string last;
    const bool held = play.run_until(
        [&] {
            // The field is class-level, so there is no object to pass. `last` keeps the newest
            // mismatch for the timeout message, and empty means the expectation holds.
            last = check_expectation(f->save(nullptr), e);
            return last.empty();
        },
        limit, problem);
    if (!problem.empty()) return problem;
    if (!held) return last + " (after " + shown(limit) + " s)";
    return {};
}

std::string run_wait_until_active(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    if (!play.game(problem)) return problem;
    const double limit = limit_or_default(step, 1);
    const bool active = play.run_until(
        [&] {
            // Looked up afresh at each test, since the object may appear or go while frames run. A
            // missing object counts as not yet active.
            engine::Object* o = play.find(step.arg(0));
            return o && o->active_in_hierarchy();
        },
        limit, problem);
    if (!problem.empty()) return problem;
    if (!active) {
        engine::Object* o = play.find(step.arg(0));
        return "expected " + play.full_path(step.arg(0)) + " active within " + shown(limit) + " s; saw it " +
               (o ? "inactive" : "missing");
    }
    return {};
}

}  // namespace mindrooms
