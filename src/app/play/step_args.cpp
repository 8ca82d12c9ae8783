/*
 * Turns the words of a step into numbers, points and objects, and writes the messages for words
 * that do not fit. The check functions need only the step's text, so they can run before any game
 * exists, and return the message. The lookups need the play and report through `problem`:
 * point_arg hands a name to object_point, which finds it with object_arg and places it with
 * tap_point.
 */
#include "app/play/step_args.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/play/expectation.h"
#include "app/play/play_context.h"
#include "engine/areas/area.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace mindrooms {

bool parse_number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // "2s" stops at the s and fails; "1e999" is read in full but is infinite. `out` is already
    // written by then, so only the return value tells whether to use it.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

std::string shown(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string recent_lines(std::size_t cursor) {
    const std::size_t count = engine::log::line_count();
    if (cursor >= count) return "no new lines";
    std::string out;
    // At most the last five lines: with 20 lines, cursor 3 starts at 15 and cursor 17 at 17.
    const std::size_t from = count > cursor + 5 ? count - 5 : cursor;
    for (std::size_t i = from; i < count; ++i) {
        if (const engine::log::Line* line = engine::log::line_at(i)) out += "\n    " + line->text;
    }
    return out;
}

std::string check_seconds(const std::string& text, bool zero_allowed) {
    double s = 0;
    if (!parse_number(text, s)) return "expected a number of seconds; saw \"" + text + "\"";
    if (s < 0 || (!zero_allowed && s == 0))
        return std::string("expected ") + (zero_allowed ? "no negative" : "a positive") +
               " number of seconds; saw " + text;
    if (s > PlayContext::kMaxWaitSeconds)
        return "expected at most " + shown(PlayContext::kMaxWaitSeconds) + " seconds; saw " + text;
    return {};
}

std::string check_number(const std::string& text, const char* what) {
    double v = 0;
    if (!parse_number(text, v)) return std::string("expected ") + what + "; saw \"" + text + "\"";
    return {};
}

std::string check_whole(const std::string& text, double min, double max, const char* what) {
    double v = 0;
    // The value is tested, not the spelling, so "3.0" and "1e2" are whole numbers here.
    if (!parse_number(text, v) || v != std::floor(v))
        return std::string("expected ") + what + "; saw \"" + text + "\"";
    if (v < min || v > max)
        return std::string("expected ") + what + " from " + shown(min) + " to " + shown(max) + "; saw " + text;
    return {};
}

std::string check_expectation_words(const ScriptStep& step, std::size_t at, std::size_t extra) {
    Expectation e;
    std::size_t used = 0;
    std::string problem;
    if (!read_expectation(step, at, e, used, problem)) return problem;
    // With `at` 2, two words used and one extra, five arguments pass and a sixth, arg(5), is
    // reported.
    if (step.arg_count() > at + used + extra)
        return "expected nothing after " + describe(e) + "; saw \"" + step.arg(at + used + extra) + "\"";
    return {};
}


// Inactive objects are returned too; object_point does its own test.
engine::Object* object_arg(PlayContext& play, const ScriptStep& step, std::size_t at, std::string& problem) {
    engine::Object* o = play.find(step.arg(at));
    if (!o) problem = "expected an object at " + play.full_path(step.arg(at)) + "; saw none";
    return o;
}

engine::Vec2 tap_point(const engine::Object& o) {
    // The first usable area wins. One whose shape has no points is passed over, and without any
    // the object's own position is used.
    for (engine::Area* a : o.get_components<engine::Area>()) {
        if (!a->clickable() || !a->active_and_enabled()) continue;
        engine::AreaShape shape = a->world_shape();
        if (shape.kind == engine::AreaShape::Kind::circle) return shape.center;
        if (!shape.points.empty()) {
            engine::Vec2 sum;
            for (engine::Vec2 p : shape.points) sum += p;
            // The mean of the corners: (0,0), (4,0), (4,2) and (0,2) give (2,1).
            return sum / static_cast<float>(shape.points.size());
        }
    }
    engine::Vec3 p = o.position();
    return {p.x, p.y};
}


bool point_arg(PlayContext& play, const ScriptStep& step, std::size_t at, engine::Vec2& out,
               std::string& problem) {
    // Two words left are read as coordinates, with no fallback to an object; a single word is an
    // object's name.
    if (step.arg_count() >= at + 2) {
        double x = 0, y = 0;
        if (!parse_number(step.arg(at), x) || !parse_number(step.arg(at + 1), y)) {
            problem = "expected two numbers; saw \"" + step.arg(at) + "\" \"" + step.arg(at + 1) + "\"";
            return false;
        }
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    return object_point(play, step, at, out, problem);
}

bool object_point(PlayContext& play, const ScriptStep& step, std::size_t at, engine::Vec2& out,
                  std::string& problem) {
    engine::Object* o = object_arg(play, step, at, problem);
    if (!o) return false;
    // The tap would land on whatever lies there instead.
    if (!o->active_in_hierarchy()) {
        problem = "expected " + play.full_path(step.arg(at)) + " active; saw it inactive";
        return false;
    }
    out = tap_point(*o);
    return true;
}

}  // namespace mindrooms
