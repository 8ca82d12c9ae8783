/*
 * Answers text questions about a running game over a file descriptor, and works through a queue of
 * timed checks between game frames. answer_waiting() collects input in pending_, cuts it into
 * lines and passes each through answer() to reply(), which picks a branch by the first word.
 * "plan" questions fill plan_, and follow_plan() advances it both when an item is added and after
 * each game frame. Its outcome stays in plan_failed_, plan_done_at_ and differences_ until
 * "planned" or "differed" asks for it.
 */
#include "app/record/window_probe.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string_view>

#include "app/game_session.h"
#include "app/play/play_context.h"
#include "app/play/script_reader.h"
#include "app/play/step_args.h"
#include "app/play/steps.h"
#include "app/play/verbs.h"
#include "engine/core/object.h"
#include "engine/draw/view_mapping.h"

namespace mindrooms {

namespace {

// Steps that only look at the game. Anything else (a tap, a seed, a note in the log) would change it.
bool looks_only(std::string_view verb) {
    // With position 0, rfind can match only at the very start, which makes this a prefix test.
    return verb.rfind("expect_", 0) == 0 || verb == "within" || verb == "wait_until" ||
           verb == "wait_until_active" || verb == "wait_log";
}

bool points(std::string_view verb) {
    return verb == "tap" || verb == "tap_at" || verb == "press" || verb == "release" || verb == "long_press" ||
           verb == "drag" || verb == "walk_to" || verb == "choose";
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

std::string one_line(std::string text) {
    // An answer ends at its newline, so a line break inside the text would look like the start of
    // another answer.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

WindowProbe::WindowProbe(int in_fd, std::FILE* out) : in_fd_(in_fd), out_(out) {}

// Defined here because the header only forward-declares PlayContext, and unique_ptr needs the
// complete type to delete it.
WindowProbe::~WindowProbe() = default;

void WindowProbe::answer_waiting(GameSession& game, const ProbeClock& clock) {
    while (!closed_) {
        pollfd p{in_fd_, POLLIN, 0};
        // The zero timeout makes poll return at once, so the game is not held up. POLLHUP is let
        // through so that read() gets to report the end of input and closed_ is set.
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) break;
        char buffer[4096];
        const ssize_t n = ::read(in_fd_, buffer, sizeof buffer);
        if (n <= 0) {
            closed_ = true;  // the tool went away: the game plays on unasked
            break;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    // Only whole lines are answered: "sync\nwal" answers sync and leaves "wal" in pending_ until
    // the rest arrives. Lines received before the input closed are still answered.
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        const std::string question = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        const std::string reply = answer(game, clock, question);
        std::fprintf(out_, "%s\n", reply.c_str());
    }
    // Without the flush an answer could sit in the stdio buffer while the tool waits for it.
    std::fflush(out_);
}

void WindowProbe::after_frame(GameSession& game, const ProbeClock& clock) {
    follow_plan(game, clock);
}

void WindowProbe::follow_plan(GameSession& game, const ProbeClock& clock) {
    while (!plan_.empty()) {
        Item& item = plan_.front();
        // Stamped when the item reaches the front, not when it was added: "frames 3" coming up at
        // frame 10 lets the plan go on at frame 13.
        if (item.since < 0) item.since = clock.frames;
        std::string text;
        if (item.kind == "events") {
            // Compared with the game's total of events, not with those since the item came up.
            if (clock.events < item.count) return;
        } else if (item.kind == "frames") {
            if (clock.frames - item.since < item.count) return;
        } else if (item.kind == "check") {
            // A check that does not hold is noted and the plan goes on; only a wait or walk that
            // runs out of frames ends it.
            if (!reply(game, clock, "check " + item.question, text)) differences_.push_back(item.id + ": " + text);
        } else {
            const bool held = item.kind == "walk" ? walk_ended() : reply(game, clock, "check " + item.question, text);
            if (!held) {
                // The condition is tested before the limit, so a wait with limit 5 that came up at
                // frame 10 gets its last try at frame 15.
                if (clock.frames - item.since < item.count) {
                    item.seen = text;
                    return;
                }
                plan_failed_ = item.id + ": " + (item.kind == "walk" ? "still walking" : text) + " (after " +
                               std::to_string(item.count) + " frames)";
                // Drops the items behind the failed one too. It also destroys `item`, so the
                // message has to be built first.
                plan_.clear();
                return;
            }
        }
        plan_.pop_front();
        plan_done_at_ = clock.frames;
    }
}

// "events N", "frames N", "check ID STEP", "wait LIMIT ID STEP" or "walk LIMIT ID".
std::string WindowProbe::add_to_plan(const std::string& line) {
    std::istringstream in(line);
    Item item;
    in >> item.kind;
    if (item.kind == "events" || item.kind == "frames") {
        in >> item.count;
    } else if (item.kind == "check") {
        in >> item.id;
    } else if (item.kind == "wait" || item.kind == "walk") {
        in >> item.count >> item.id;
    } else {
        return "unknown plan item \"" + item.kind + "\"";
    }
    // Tested before getline, which fails on items such as "events 2" that have nothing after their
    // fields.
    if (!in) return "cannot read the plan item \"" + line + "\"";
    std::getline(in >> std::ws, item.question);
    if (item.kind == "check" || item.kind == "wait") {
        const std::string verb = item.question.substr(0, item.question.find(' '));
        if (!looks_only(verb)) return verb + " would change the game";
    }
    // A failure empties plan_, so the next accepted item starts a new plan and wipes the old
    // failure; "planned" has to be asked before that.
    if (plan_.empty()) plan_failed_.clear();
    plan_.push_back(std::move(item));
    return {};
}

std::string WindowProbe::answer(GameSession& game, const ProbeClock& clock, const std::string& question) {
    std::string text;
    const bool held = reply(game, clock, question, text);
    // For example "= 120 3 95 ok": 120 frames played, 3 events taken, the last one in frame 95.
    return "= " + std::to_string(clock.frames) + " " + std::to_string(clock.events) + " " +
           std::to_string(clock.last_event_frame) + (held ? " ok" : " no") + (text.empty() ? "" : " " + one_line(text));
}

bool WindowProbe::reply(GameSession& game, const ProbeClock& clock, const std::string& question, std::string& text) {
    // The observer is kept between questions and rebuilt only when a different game object is
    // passed in.
    if (observed_ != &game) {
        observer_ = std::make_unique<PlayContext>(game.options());
        observer_->observe(&game);
        observed_ = &game;
    }
    PlayContext& play = *observer_;
    const auto no = [&](std::string why) {
        text = std::move(why);
        return false;
    };
    text.clear();
    const std::size_t space = question.find(' ');
    const std::string word = question.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : question.substr(space + 1);
    if (word == "sync") return true;
    if (word == "plan") {
        std::string problem = add_to_plan(rest);
        if (!problem.empty()) return no(problem);
        // Run at once, so an item that already holds does not wait for the next frame. The nested
        // reply() calls write to follow_plan's own text, not to this answer's.
        follow_plan(game, clock);
        return true;
    }
    if (word == "planned") {
        // Asked first, because a failed plan is also an empty one and would otherwise be reported
        // as done.
        if (!plan_failed_.empty()) return no("failed " + plan_failed_);
        if (!plan_.empty()) {
            const Item& next = plan_.front();
            return no(std::to_string(plan_.size()) + " left: " + next.kind + " " + next.id + " " + next.seen);
        }
        text = std::to_string(plan_done_at_) + " " + std::to_string(differences_.size());
        return true;
    }
    if (word == "differed") {
        if (differences_.empty()) return no("none");
        text = differences_.front();
        differences_.pop_front();
        return true;
    }
    if (word == "walk") return walk_ended() || no("walking");
    if (word == "object") {
        engine::Object* o = play.find(rest);
        if (!o) return no("no object " + rest);
        const engine::Vec3 p = o->position();
        const engine::Vec3 s = o->local_scale();
        text = number(p.x) + " " + number(p.y) + " " + number(s.x) + " " + number(s.y) +
               (o->active_in_hierarchy() ? " active" : " inactive");
        return true;
    }
    if (word != "check" && word != "point") return no("unknown question \"" + word + "\"");

    // Refused before it is read: the reader itself would open an included file.
    const std::string verb = rest.substr(0, rest.find(' '));
    if (word == "check" && !looks_only(verb)) return no(verb + " would change the game");
    if (word == "point" && !points(verb)) return no(verb + " has no pointer");
    const ParsedScript parsed = parse_play_script(rest, "probe");
    if (!parsed.error.empty()) return no(parsed.error);
    if (parsed.steps.size() != 1) return no("expected one step");
    const ScriptStep& step = parsed.steps.front();
    if (word == "check") {
        // A verb's run() returns an empty string when the step holds, otherwise what is wrong,
        // which becomes the answer's text.
        const std::string problem = find_verb(step.verb)->run(play, step);
        return problem.empty() || no(problem);
    }
    // A step without arguments keeps this default, the play context's current pointer.
    engine::Vec2 world = play.pointer;
    std::string problem;
    bool found = true;
    if (step.verb == "choose")
        found = choice_point(play, step.arg(0), world, problem);
    else if (step.verb == "walk_to")
        found = object_point(play, step, 0, world, problem);
    else if (step.arg_count() > 0)
        found = point_arg(play, step, 0, world, problem);
    if (!found) return no(problem);
    // The reverse of what WindowGame::step() does to incoming pointer positions, with the same
    // camera and logical size.
    const engine::Vec2 px = engine::world_to_logical(world, game.camera(), game.logical_size());
    text = number(px.x) + " " + number(px.y);
    return true;
}

}  // namespace mindrooms
