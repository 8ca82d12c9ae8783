// What the game starts with, restarts, paths, pictures and notes.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/play/play_context.h"
#include "app/play/step_args.h"
#include "app/play/steps.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace mindrooms {

namespace {

// Guards the steps that write to next_start(). It lets them through before the game has started or
// once `quit_at` is set, and otherwise names the verb in the message.
std::string before_start(PlayContext& play, const ScriptStep& step) {
    if (play.started() && play.quit_at.empty())
        return "expected no game running (" + step.verb +
               " goes before the first step that plays, or after restart); saw the game running";
    return {};
}

bool read_seed(const std::string& text, std::uint64_t& out) {
    // Digits only, because strtoull would take "-1" and wrap it round to a huge value. Twenty
    // characters is the length of 18446744073709551615, the largest seed.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // strtoull reports overflow through errno and does not clear it on success, so a stale ERANGE
    // would refuse a good seed. Twenty digits can still overflow, as 99999999999999999999 does.
    errno = 0;
    out = std::strtoull(text.c_str(), nullptr, 10);
    return errno != ERANGE;
}

// Undrawn forced values mean the script's idea of what the game draws did not hold.
std::string forced_left(PlayContext& play) {
    const std::size_t left = engine::random::forced_draws_left();
    if (!play.started() || left == 0) return {};
    return "expected every forced random value drawn; " + std::to_string(left) + " from " + play.forced_at +
           " were never drawn";
}

}  // namespace

// Stops at the first bad word. run_force_random ignores parse_number's result and relies on this
// check.
std::string check_force_random(const ScriptStep& step) {
    for (std::size_t i = 0; i < step.arg_count(); ++i) {
        if (std::string p = check_number(step.arg(i), "numbers"); !p.empty()) return p;
    }
    return {};
}

std::string check_seed(const ScriptStep& step) {
    std::uint64_t seed = 0;
    return read_seed(step.arg(0), seed) ? "" : "expected a whole number from 0 to 2^64-1; saw " + step.arg(0);
}

std::string check_language(const ScriptStep& step) {
    return step.arg(0) == "ru" || step.arg(0) == "en" ? "" : "expected ru or en; saw \"" + step.arg(0) + "\"";
}

std::string run_set_store(PlayContext& play, const ScriptStep& step) {
    if (std::string problem = before_start(play, step); !problem.empty()) return problem;
    // Taken as a word rather than through arg(), because `quoted` helps decide the type: "5" in
    // quotes stays text.
    const ScriptWord& word = step.words[1];
    double number = 0;
    std::variant<int, float, std::string> value = word.text;
    // A whole number is an int, other numbers floats; quoted words stay text.
    if (!word.quoted && parse_number(word.text, number)) {
        // The spelling counts as well as the value: 5 becomes an int, while 5.0 and 1e3 become
        // floats. So does 3000000000, which would overflow the int cast.
        const bool whole = word.text.find_first_of(".eE") == std::string::npos && std::abs(number) <= 2147483647.0;
        if (whole) value = static_cast<int>(number);
        else value = static_cast<float>(number);
    }
    play.next_start().preset_store.emplace_back(step.arg(0), value);
    return {};
}

std::string run_force_random(PlayContext& play, const ScriptStep& step) {
    std::vector<double> values;
    for (std::size_t i = 0; i < step.arg_count(); ++i) {
        double v = 0;
        parse_number(step.arg(i), v);
        values.push_back(v);
    }
    // A running game takes the values at once. Otherwise they join those already waiting for the
    // next start, so several steps before it add up in order.
    if (play.started() && play.quit_at.empty()) engine::random::force_next_draws(values);
    else play.next_start().forced_draws.insert(play.next_start().forced_draws.end(), values.begin(), values.end());
    play.forced_at = step.where();
    return {};
}

std::string run_seed(PlayContext& play, const ScriptStep& step) {
    if (std::string problem = before_start(play, step); !problem.empty()) return problem;
    std::uint64_t seed = 0;
    read_seed(step.arg(0), seed);
    play.next_start().seed = seed;
    return {};
}

std::string run_language(PlayContext& play, const ScriptStep& step) {
    if (std::string problem = before_start(play, step); !problem.empty()) return problem;
    play.next_start().language = step.arg(0);
    return {};
}

// forced_left() comes first, so values this run should have drawn fail the script here, before a
// new run begins.
std::string run_restart(PlayContext& play, const ScriptStep&) {
    if (std::string problem = forced_left(play); !problem.empty()) return problem;
    play.restart();
    return {};
}

// "/House/Room/" is stored as "House/Room". No argument, or slashes alone, gives an empty path,
// which puts later steps back at the root.
std::string run_within(PlayContext& play, const ScriptStep& step) {
    std::string path = step.arg_count() > 0 ? step.arg(0) : "";
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    while (!path.empty() && path.back() == '/') path.pop_back();
    play.within = path;
    return {};
}

std::string run_screenshot(PlayContext& play, const ScriptStep& step) {
    std::string problem;
    GameSession* game = play.game(problem);
    if (!game) return problem;
    std::filesystem::path file = step.arg(0);
    if (file.is_relative()) file = play.output_folder() / file;
    std::error_code ec;
    // The error_code overload reports failure without throwing. This path is only for messages and
    // `files_written`; the picture is written to `file`.
    const std::filesystem::path shown_path = std::filesystem::absolute(file, ec).lexically_normal();
    // Without a drawing device the step logs and passes, so the same script can run there.
    if (!game->draws_pixels()) {
        engine::log::info("screenshot " + step.arg(0) + ": not available without a drawing device");
    } else if (!game->screenshot(file.string())) {
        return "expected the screenshot written to " + shown_path.string() + "; saw it fail";
    } else {
        engine::log::info("Screenshot saved: " + shown_path.string());
        play.files_written.push_back(shown_path.string());
    }
    return {};
}

std::string run_note(PlayContext&, const ScriptStep& step) {
    engine::log::info(step.arg(0));
    return {};
}

std::string run_trace_pointer(PlayContext& play, const ScriptStep&) {
    play.trace_pointer = true;
    return {};
}

// Includes are read into the script as it is loaded; nothing is left to run.
std::string run_include(PlayContext&, const ScriptStep&) {
    return {};
}

// run_play_script calls this after the last step has passed.
std::string finish_script(PlayContext& play) {
    return forced_left(play);
}

}  // namespace mindrooms
