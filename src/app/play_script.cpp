/*
 * Turns the text of a play script into checked steps and plays them against a game session. The
 * parser splits each line into words, looks the first one up in the verb table and checks the
 * argument count, giving up at the first bad line. A Runner then takes the steps in order until
 * one returns a non-empty problem. Time passes in the game only when a step plays frames of 1/60
 * s, so the expect steps look at the state the steps before them left. Steps share a log cursor
 * and the pointer's state, so their order matters.
 */
#include "app/play_script.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "engine/areas/area.h"
#include "engine/services/key_value_store.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/draw/text_label.h"
#include "engine/core/object.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"

namespace mindrooms {

namespace {

using Json = nlohmann::json;

// Argument counts of each verb: {min, max}.
const std::map<std::string, std::pair<int, int>>& verbs() {
    // Counts leave out the verb itself. A name added here also needs a branch in Runner::run_step,
    // whose chain has no final else.
    static const std::map<std::string, std::pair<int, int>> all = {
        {"tap", {1, 1}},
        {"tap_at", {2, 2}},
        {"press", {1, 2}},
        {"drag", {2, 2}},
        {"release", {0, 2}},
        {"wait", {1, 1}},
        {"wait_frames", {1, 1}},
        {"wait_log", {1, 2}},
        {"expect_log", {1, 1}},
        {"expect_no_log", {1, 1}},
        {"expect_active", {1, 1}},
        {"expect_inactive", {1, 1}},
        {"expect_missing", {1, 1}},
        {"expect_field", {4, 4}},
        {"expect_class_field", {3, 3}},
        {"expect_store", {2, 2}},
        {"wait_until", {3, 4}},
        {"choose", {1, 1}},
        {"expect_text", {2, 2}},
        {"expect_state", {2, 2}},
        {"screenshot", {1, 1}},
        {"note", {1, 1}},
    };
    return all;
}

// Splits at spaces and tabs. A '#' begins a comment only where a word could start, so a#b stays
// one word and a quoted '#' is plain text. For example, note "a b" # hi gives the two words note
// and a b. The only failure is a quote left open.
bool split_words(const std::string& line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // Inside quotes a backslash takes the next character as it is: \" gives a quote
                // and \n gives the letter n, not a line break.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                word += line[i++];
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        // Added even when empty, so "" counts as an argument.
        out.push_back(word);
    }
    return true;
}

// The whole text must be a number: for "5s" the parse stops after one of two characters, so the
// result is false. Empty or out-of-range text makes stod throw, which also ends as false. `out`
// may have been written even then, so use it only after a true result.
bool parse_number(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// A number as a person writes it: 0.5, 2, 1e-06.
std::string shown(double v) {
    // The stream's default precision keeps six significant digits.
    std::ostringstream out;
    out << v;
    return out.str();
}

// JSON values equal, numbers within a small tolerance.
bool same_value(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // The tolerance scales with `b`, the expected value: 0.001 up to a size of 1, a thousandth
        // of the value above that. Expecting 200 accepts 199.8 to 200.2.
        return std::abs(x - y) <= 1e-3 * std::max(1.0, std::abs(y));
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        // Going element by element lets the tolerance reach numbers in nested arrays too.
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!same_value(a[i], b[i])) return false;
        }
        return true;
    }
    // Everything else must match exactly, including numbers inside JSON objects. A number never
    // equals a string.
    return a == b;
}

Json parse_expected(const std::string& text) {
    // The last argument turns exceptions off, so text that is not JSON comes back as a discarded
    // value. 5 becomes a number and true a boolean, while Idle falls through to a string. As
    // split_words removes the outer quotes, the string "5" has to be written "\"5\"" in a script.
    Json v = Json::parse(text, nullptr, false);
    if (v.is_discarded()) return Json(text);  // a bare word is a string
    return v;
}

// Carries what one step leaves for the next: how far the log has been matched, where the pointer
// is and whether it is down. It holds the session by reference, so the session must outlive it.
class Runner {
public:
    Runner(const std::string& file, GameSession& session) : file_(file), session_(session) {
        // Starting at the end of the log keeps lines from before the run from satisfying a log
        // step.
        cursor_ = engine::log::captured().size();
        dt_ = 1.0f / 60.0f;
    }

    ScriptResult run(const ParsedScript& script) {
        for (const ScriptStep& step : script.steps) {
            std::string problem = run_step(step);
            if (!problem.empty()) {
                // The first failure ends the run, since later steps build on the state this one
                // should have reached.
                return {false, file_ + ":" + std::to_string(step.line) + ": " + step.text + ": " + problem};
            }
        }
        return {};
    }

private:
    // Every frame a step plays goes through here, so all of them have the same length. The events
    // are delivered with that one frame.
    void frame(std::vector<engine::WorldPointerEvent> events = {}) { session_.frame(events, dt_); }

    engine::Object* find(const std::string& what) {
        engine::Scene& s = session_.scene();
        // rfind with position 0 tests only the start of the text. The prefix is cut off before the
        // lookup, and text without a prefix is taken as a scene path.
        if (what.rfind("tag:", 0) == 0) return s.find_with_tag(what.substr(4));
        if (what.rfind("name:", 0) == 0) return s.find(what.substr(5));
        return s.find_path(what);
    }

    // The centre of the object's click area, else its position.
    static engine::Vec2 tap_point(const engine::Object& o) {
        // The first clickable, enabled area with a usable shape decides. A circle gives its
        // centre, other shapes the average of their corners: (0,0), (2,0), (2,2), (0,2) gives
        // (1,1). An area without corners is passed over.
        for (engine::Area* a : o.get_components<engine::Area>()) {
            if (!a->clickable || !a->active_and_enabled()) continue;
            engine::AreaShape shape = a->world_shape();
            if (shape.kind == engine::AreaShape::Kind::circle) return shape.center;
            if (!shape.points.empty()) {
                engine::Vec2 sum;
                for (engine::Vec2 p : shape.points) sum += p;
                return sum / static_cast<float>(shape.points.size());
            }
        }
        engine::Vec3 p = o.position();
        return {p.x, p.y};
    }

    // Two words from `at` on are coordinates, a single word names an object. At least one word
    // must be there, which is why release tests for arguments before calling. On failure `problem`
    // is set and `out` is left alone.
    bool point_arg(const ScriptStep& step, std::size_t at, engine::Vec2& out, std::string& problem) {
        if (step.args.size() >= at + 2) {
            double x, y;
            if (!parse_number(step.args[at], x) || !parse_number(step.args[at + 1], y)) {
                problem = "expected two numbers; saw \"" + step.args[at] + "\" \"" + step.args[at + 1] + "\"";
                return false;
            }
            out = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        }
        engine::Object* o = find(step.args[at]);
        if (!o) {
            problem = "expected an object at " + step.args[at] + "; saw none";
            return false;
        }
        // A player cannot touch what is not shown; the tap would land on whatever lies there.
        if (!o->active_in_hierarchy()) {
            problem = "expected " + step.args[at] + " active; saw it inactive";
            return false;
        }
        out = tap_point(*o);
        return true;
    }

    // The class-level field's value, or a problem.
    static std::string class_field(const std::string& cls, const std::string& field, Json& out) {
        const engine::ClassInfo* c = engine::registry().find(cls);
        if (!c) return "expected a class " + cls + "; saw none";
        const engine::FieldInfo* f = c->find_class_field(field);
        if (!f) return "expected a class-level field " + field + " of " + cls + "; saw none";
        // Null, because a class-level field belongs to no object.
        out = f->save(nullptr);
        return {};
    }

    // The first text label on the object or below it that is shown.
    static engine::TextLabel* shown_label(const engine::Object& o) {
        // An inactive object hides all that lies below it, so its whole branch is skipped. The
        // search is depth first, with the object's own label ahead of its children's.
        if (!o.active_in_hierarchy()) return nullptr;
        if (auto* l = o.get_component<engine::TextLabel>(); l && l->active_and_enabled()) return l;
        for (engine::Object* child : o.children())
            if (engine::TextLabel* l = shown_label(*child)) return l;
        return nullptr;
    }

    bool run_frames(double seconds) {
        // Rounds to the nearest frame: 0.5 s is 30 frames, 0.51 s is 30.6 and becomes 31.
        int frames = static_cast<int>(std::lround(seconds / dt_));
        for (int i = 0; i < frames; ++i) frame();
        return true;
    }

    // Returns "" when the step held. Arguments are indexed without a size test because the parser
    // has already checked their count, but their contents are checked here.
    std::string run_step(const ScriptStep& step) {
        const std::string& v = step.verb;
        const auto& a = step.args;
        std::string problem;
        if (v == "tap" || v == "tap_at") {
            engine::Vec2 p;
            if (!point_arg(step, 0, p, problem)) return problem;
            // Press and release go in separate frames, so the game runs a frame with the pointer
            // down before it is lifted.
            frame({{engine::PointerPhase::press, p}});
            frame({{engine::PointerPhase::release, p}});
            pointer_ = p;
        } else if (v == "press") {
            engine::Vec2 p;
            if (!point_arg(step, 0, p, problem)) return problem;
            frame({{engine::PointerPhase::press, p}});
            pointer_ = p;
            // Stays set across steps until a release, so waits and drags can come in between.
            down_ = true;
        } else if (v == "drag") {
            engine::Vec2 p;
            if (!point_arg(step, 0, p, problem)) return problem;
            if (!down_) return "expected the pointer down; saw it up";
            frame({{engine::PointerPhase::move, p}});
            pointer_ = p;
        } else if (v == "release") {
            // Without arguments the pointer is lifted where the last pointer step left it.
            engine::Vec2 p = pointer_;
            if (!a.empty() && !point_arg(step, 0, p, problem)) return problem;
            if (!down_) return "expected the pointer down; saw it up";
            frame({{engine::PointerPhase::release, p}});
            pointer_ = p;
            down_ = false;
        } else if (v == "wait") {
            double s;
            if (!parse_number(a[0], s) || s < 0) return "expected a number of seconds; saw \"" + a[0] + "\"";
            run_frames(s);
        } else if (v == "wait_frames") {
            double n;
            if (!parse_number(a[0], n) || n < 0) return "expected a number of frames; saw \"" + a[0] + "\"";
            // A fraction is cut off: 2.9 plays two frames.
            for (int i = 0; i < static_cast<int>(n); ++i) frame();
        } else if (v == "wait_log") {
            double limit = 10;
            if (a.size() > 1 && (!parse_number(a[1], limit) || limit < 0))
                return "expected a limit in seconds; saw \"" + a[1] + "\"";
            int frames = static_cast<int>(std::lround(limit / dt_));
            // The log is searched before the first frame and again after the last, so a line
            // already there costs no time and a limit of 0 still gets one look. The default of 10
            // s allows 600 frames and 601 looks.
            for (int i = 0;; ++i) {
                std::size_t at = 0;
                if (engine::log::find(a[0], cursor_, &at)) {
                    // Moves past the match, so waiting twice for the same text needs two such
                    // lines.
                    cursor_ = at + 1;
                    break;
                }
                if (i >= frames) {
                    return "expected the log line \"" + a[0] + "\" within " + shown(limit) + " s; saw " +
                           recent_lines();
                }
                frame();
            }
        } else if (v == "expect_log") {
            std::size_t at = 0;
            if (!engine::log::find(a[0], cursor_, &at))
                return "expected the log line \"" + a[0] + "\"; saw " + recent_lines();
            cursor_ = at + 1;
        } else if (v == "expect_no_log") {
            // The cursor stays put, so the lines looked at here can still be matched by later
            // steps.
            std::size_t at = 0;
            if (engine::log::find(a[0], cursor_, &at))
                return "expected no log line \"" + a[0] + "\"; saw \"" + engine::log::captured()[at].text +
                       "\"";
        } else if (v == "expect_active" || v == "expect_inactive") {
            engine::Object* o = find(a[0]);
            // A missing object fails both steps; expect_missing is the one that accepts it.
            if (!o) return "expected the object to exist; saw none";
            bool want = v == "expect_active";
            if (o->active_in_hierarchy() != want)
                return std::string("expected it ") + (want ? "active" : "inactive") + "; saw it " +
                       (want ? "inactive" : "active");
        } else if (v == "expect_missing") {
            if (engine::Object* o = find(a[0])) return "expected no such object; saw " + o->path();
        } else if (v == "expect_field") {
            engine::Object* o = find(a[0]);
            if (!o) return "expected an object at " + a[0] + "; saw none";
            const engine::Behaviour* component = nullptr;
            // Takes the first component whose own class name is exactly the one given, so naming a
            // base class does not find a derived one. Destroyed components can still be in the
            // list and are skipped.
            for (const auto& c : o->components()) {
                if (!c->destroyed() && c->class_info().name == a[1]) {
                    component = c.get();
                    break;
                }
            }
            if (!component) return "expected a " + a[1] + " on " + o->path() + "; saw none";
            const engine::FieldInfo* f = component->class_info().find_field(a[2]);
            if (!f) return "expected a field " + a[2] + " of " + a[1] + "; saw none";
            return compare(f->save(component), a[3]);
        } else if (v == "expect_class_field") {
            Json seen;
            if (std::string missing = class_field(a[0], a[1], seen); !missing.empty()) return missing;
            return compare(seen, a[2]);
        } else if (v == "wait_until") {
            double limit = 10;
            if (a.size() > 3 && (!parse_number(a[3], limit) || limit < 0))
                return "expected a limit in seconds; saw \"" + a[3] + "\"";
            const int frames = static_cast<int>(std::lround(limit / dt_));
            // Tests before playing, as wait_log does, so a value that already holds passes at
            // once. An unknown class or field ends the step on the first pass instead of using up
            // the limit.
            for (int i = 0;; ++i) {
                Json seen;
                if (std::string missing = class_field(a[0], a[1], seen); !missing.empty()) return missing;
                if (compare(seen, a[2]).empty()) break;
                if (i >= frames) return "expected " + a[2] + " within " + shown(limit) + " s; saw " + seen.dump();
                frame();
            }
        } else if (v == "choose") {
            // An option of the open choice panel, as the player sees it.
            double n;
            if (!parse_number(a[0], n) || n < 1 || n > 3) return "expected an option 1 to 3; saw \"" + a[0] + "\"";
            engine::Object* panel = session_.scene().find("Selection");
            if (!panel) return "expected an open choice panel; saw none";
            // Option 2, for example, is looked for at Buttons/Selection_2 first. If it is not
            // there, each direct child of the panel is tried as the holder and the first match is
            // kept.
            engine::Object* button = panel->find_child("Buttons/Selection_" + std::to_string(static_cast<int>(n)));
            if (!button) {
                for (engine::Object* holder : panel->children())
                    if (!button) button = holder->find_child("Selection_" + std::to_string(static_cast<int>(n)));
            }
            if (!button || !button->active_in_hierarchy()) return "expected option " + a[0] + " shown; saw none";
            const engine::Vec2 p = tap_point(*button);
            frame({{engine::PointerPhase::press, p}});
            frame({{engine::PointerPhase::release, p}});
            pointer_ = p;
        } else if (v == "expect_text") {
            engine::Object* o = find(a[0]);
            if (!o) return "expected an object at " + a[0] + "; saw none";
            engine::TextLabel* label = shown_label(*o);
            if (!label) return "expected a shown text label on " + o->path() + "; saw none";
            if (label->text != a[1]) return "expected \"" + a[1] + "\"; saw \"" + label->text + "\"";
        } else if (v == "expect_state") {
            engine::Object* o = find(a[0]);
            if (!o) return "expected an object at " + a[0] + "; saw none";
            auto* animator = o->get_component<engine::Animator>();
            if (!animator) return "expected an animation state machine on " + o->path() + "; saw none";
            if (animator->current_state() != a[1])
                return "expected the state " + a[1] + "; saw " + animator->current_state();
        } else if (v == "expect_store") {
            engine::KeyValueStore& st = engine::store();
            if (!st.has_key(a[0])) return "expected the key to be stored; saw no key";
            // Values keep the type they were written with; the other types read as their defaults.
            std::string text = st.get_string(a[0]);
            double n;
            // Numbers are compared only when the stored text reads as empty and the expected word
            // is a number. In every other case the texts must match exactly.
            if (text.empty() && parse_number(a[1], n)) {
                // An integer reading of 0 may only mean that the value was not stored as an
                // integer, so the float is read then.
                double seen = st.get_int(a[0]) != 0 ? st.get_int(a[0]) : st.get_float(a[0]);
                // The margin is relative for values above 1: expecting 50 accepts a difference of
                // 0.005, expecting 0.5 one of 0.0001.
                if (std::abs(seen - n) > 1e-4 * std::max(1.0, std::abs(n)))
                    return "expected " + a[1] + "; saw " + shown(seen);
            } else if (text != a[1]) {
                return "expected \"" + a[1] + "\"; saw \"" + text + "\"";
            }
        } else if (v == "screenshot") {
            // Without a drawing device the step logs a line and passes, so one script can run both
            // with and without a window.
            if (!session_.draws_pixels()) {
                engine::log::info("screenshot " + a[0] + ": not available without a drawing device");
            } else if (!session_.screenshot(a[0])) {
                return "expected the screenshot written to " + a[0] + "; saw it fail";
            }
        } else if (v == "note") {
            engine::log::info(a[0]);
        }
        return {};
    }

    // The seen value goes first and the expected one second, because same_value scales its
    // tolerance by the second. The dumped JSON keeps quotes around strings, so a message tells 5
    // from "5".
    static std::string compare(const Json& seen, const std::string& expected_text) {
        Json expected = parse_expected(expected_text);
        if (same_value(seen, expected)) return {};
        return "expected " + expected.dump() + "; saw " + seen.dump();
    }

    std::string recent_lines() const {
        const auto& lines = engine::log::captured();
        if (cursor_ >= lines.size()) return "no new lines";
        std::string out;
        // Shows at most the last five lines past the cursor. With the cursor at 10 and 18 lines it
        // starts at 13; with 12 lines it starts at 10 and shows two.
        std::size_t from = lines.size() > cursor_ + 5 ? lines.size() - 5 : cursor_;
        for (std::size_t i = from; i < lines.size(); ++i) out += "\n    " + lines[i].text;
        return out;
    }

    std::string file_;
    GameSession& session_;
    // Index of the first captured line that log steps may still match; it only moves forward.
    std::size_t cursor_ = 0;
    float dt_;
    // Where the last pointer step ended, for a release without a point.
    engine::Vec2 pointer_;
    // Set by press and cleared by release; taps leave it as it is.
    bool down_ = false;
};

}  // namespace

// Steps read before a bad line stay in the result beside the error, so callers must look at
// `error` first. Blank and comment lines are counted, which keeps the numbers in messages equal to
// those in the file.
ParsedScript parse_play_script(const std::string& text, const std::string& file_name) {
    ParsedScript out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would otherwise
        // become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string error;
        if (!split_words(line, words, error)) {
            out.error = file_name + ":" + std::to_string(number) + ": " + error;
            return out;
        }
        if (words.empty()) continue;
        auto verb = verbs().find(words[0]);
        if (verb == verbs().end()) {
            out.error = file_name + ":" + std::to_string(number) + ": unknown step \"" + words[0] + "\"";
            return out;
        }
        int count = static_cast<int>(words.size()) - 1;
        if (count < verb->second.first || count > verb->second.second) {
            out.error =
                file_name + ":" + std::to_string(number) + ": \"" + words[0] + "\" takes " +
                std::to_string(verb->second.first) +
                (verb->second.first == verb->second.second ? ""
                                                           : " to " + std::to_string(verb->second.second)) +
                " arguments";
            return out;
        }
        ScriptStep step;
        step.line = number;
        // Drops the indent for messages. A character is sure to be found, because the line gave at
        // least one word.
        step.text = line.substr(line.find_first_not_of(" \t"));
        step.verb = words[0];
        step.args.assign(words.begin() + 1, words.end());
        out.steps.push_back(std::move(step));
    }
    return out;
}

ParsedScript load_play_script(const std::filesystem::path& file) {
    // Binary mode leaves line endings as they are; the parser deals with them.
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is reported through `error`, just like a bad line, so callers
    // have one thing to test.
    if (!in) {
        ParsedScript out;
        out.error = file.string() + ": cannot read the play script";
        return out;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse_play_script(buffer.str(), file.string());
}

ScriptResult run_play_script(const ParsedScript& script, const std::string& file_name, GameSession& session) {
    // A script that could not be read fails here before any frame is played. An empty one without
    // an error passes.
    if (!script.error.empty()) return {false, script.error};
    // A new Runner for each call starts with the pointer up and the log cursor at the current end.
    Runner runner(file_name, session);
    return runner.run(script);
}

}  // namespace mindrooms
