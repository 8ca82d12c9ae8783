#pragma once
// Questions a tool driving the window (xdotool under Xvfb) asks about the game between display
// frames, so it taps when a player would: when a line is fully typed, when Vera stands still, where
// an object is on the canvas. The probe only reads the game; every tap still comes through the window.
//
// One question a line, one answer a line: "= FRAME EVENTS LAST ok|no TEXT", where FRAME counts the game
// frames played, EVENTS the pointer events they took and LAST the frame that took the last one.
//   sync                 nothing more
//   check STEP           a play-script step that only looks (expect_*, within, and wait_until,
//                        wait_until_active, wait_log tested once): ok, or no and what it saw
//   point STEP           where the pointer of tap, tap_at, press, release, long_press, drag, walk_to or
//                        choose would go, in canvas pixels: ok X Y
//   walk                 ok once a walk that a tap began has ended (what walk_to waits for), no while on
//   object OBJECT        ok X Y SX SY active|inactive: its world position and local scale
//   plan ITEM            adds to the plan, which the game follows after each of its frames (a state
//                        may last one frame) just as a script runs between frames: an item holds or
//                        waits, and those after it run in the same frame once it holds
//     events N           until the game has taken N pointer events (a click's release, say)
//     frames N           N frames from when the item comes up
//     check ID STEP      a check run once; if it does not hold, a difference to tell (see differed)
//     wait LIMIT ID STEP a check asked until it holds; LIMIT frames at most, else the plan fails
//     walk LIMIT ID      until a walk that a tap began has ended
//   planned              ok F D once the plan is done (F the frame after which its last item held, D
//                        the differences not yet told), no
//                        and what is left or "failed ID: why"
//   differed             ok "ID: what" for the oldest difference not yet told, else no
//
// ok/no answers to a check tell what the check saw.
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

namespace mindrooms {

class GameSession;
class PlayContext;

struct ProbeClock {
    long frames = 0;
    long events = 0;
    long last_event_frame = 0;
};

class WindowProbe {
public:
    // Reads questions from `in_fd` without blocking the game, answers on `out`.
    WindowProbe(int in_fd, std::FILE* out);
    ~WindowProbe();
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    // Answers every whole question that has come in since the last call.
    void answer_waiting(GameSession& game, const ProbeClock& clock);
    // The answer to one question, without the line's end.
    std::string answer(GameSession& game, const ProbeClock& clock, const std::string& question);
    // After each game frame: the plan.
    void after_frame(GameSession& game, const ProbeClock& clock);

private:
    // Whether the question holds (ok), with what to tell in `text`.
    bool reply(GameSession& game, const ProbeClock& clock, const std::string& question, std::string& text);

    int in_fd_;
    std::FILE* out_;
    std::string pending_;
    bool closed_ = false;
    std::unique_ptr<PlayContext> observer_;
    GameSession* observed_ = nullptr;
    struct Item {
        std::string kind, id, question;
        long count = 0;     // events or frames to wait for, or a wait's limit in frames
        long since = -1;    // the frame it came up at
        std::string seen;  // why a wait does not hold yet
    };
    void follow_plan(GameSession& game, const ProbeClock& clock);
    std::string add_to_plan(const std::string& item);

    std::deque<Item> plan_;
    long plan_done_at_ = 0;
    std::string plan_failed_;
    std::deque<std::string> differences_;
};

}  // namespace mindrooms
