/*
 * Holds the table that ties each verb of the script language to its argument limits, help text,
 * optional check and handler. find_verb looks a name up in it and run_play_script calls the
 * handler of the row it gets back, while verbs_help prints the same rows. A verb added to the
 * table can therefore be found, run and listed without touching the other two functions. Checks
 * see only the step, handlers also get the PlayContext, and both answer with a message that is
 * empty when nothing is wrong.
 */
#include "app/play/verbs.h"

#include <algorithm>

#include "app/play/steps.h"

namespace mindrooms {

// Each row gives the name, the fewest and most arguments, the usage, the help, the check (nullptr
// when there is none) and the handler. The limits count optional words: expect_field takes 4
// without [OP] and 5 with it. Handlers lean on them, as run_seed reads arg(0) and run_set_store
// words[1] without a count test, so a minimum must not drop below what its handler reads. tap and
// tap_at share run_tap and differ in their limits, one word for an object and two for a point. The
// order of rows is the order of the help.
const std::vector<Verb>& verbs() {
    // Grouped as the README lists them. OBJECT is a scene path, "tag:NAME" or "name:NAME"; [OP] is one of
    // == != < <= > >= in contains.
    static const std::vector<Verb> all = {
        {"tap", 1, 1, "OBJECT", "press and release on an object (its click area's centre)", nullptr, run_tap},
        {"tap_at", 2, 2, "X Y", "press and release at a world point", check_point, run_tap},
        {"walk_to", 1, 2, "OBJECT [SECONDS]", "tap, then wait until the walk ends or its reaction takes over",
         check_walk_to, run_walk_to},
        {"long_press", 1, 2, "OBJECT | X Y", "hold the pointer still for 0.6 s, then lift it", check_point,
         run_long_press},
        {"press", 1, 2, "OBJECT | X Y", "put the pointer down", check_point, run_press},
        {"drag", 2, 2, "X Y", "move the pointer while it is down", check_point, run_drag},
        {"release", 0, 2, "[OBJECT | X Y]", "lift the pointer (where it is, or there)", check_point, run_release},
        {"back", 0, 0, "", "the phone's back button (Escape)", nullptr, run_back},
        {"background", 0, 0, "", "the app goes to the background (the save is written)", nullptr, run_background},
        {"foreground", 0, 0, "", "the app comes back", nullptr, run_foreground},
        {"wait", 1, 1, "SECONDS", "let the game run (at least a frame, at most an hour)", check_wait, run_wait},
        {"wait_frames", 1, 1, "N", "let the game run N frames of 1/60 s", check_wait_frames, run_wait_frames},
        {"wait_log", 1, 2, "\"TEXT\" [SECONDS]", "run until a log line containing TEXT appears (limit 10 s)",
         check_limit_at_1, run_wait_log},
        {"wait_until", 3, 5, "CLASS FIELD [OP] VALUE [SECONDS]", "run until a class-level field holds (limit 10 s)",
         check_wait_until, run_wait_until},
        {"wait_until_active", 1, 2, "OBJECT [SECONDS]", "run until the object is active (limit 10 s)",
         check_limit_at_1, run_wait_until_active},
        {"expect_log", 1, 1, "\"TEXT\"", "a log line containing TEXT since the last matched line", nullptr,
         run_expect_log},
        {"expect_no_log", 1, 1, "\"TEXT\"", "no such line since the last matched line", nullptr, run_expect_no_log},
        {"expect_active", 1, 1, "OBJECT", "the object exists and is active", nullptr, run_expect_active},
        {"expect_inactive", 1, 1, "OBJECT", "the object exists and is not active", nullptr, run_expect_inactive},
        {"expect_missing", 1, 1, "OBJECT", "no such object", nullptr, run_expect_missing},
        {"expect_count", 2, 3, "OBJECT [OP] N", "how many active objects (\"name:X\", \"tag:X\") there are",
         check_expect_count, run_expect_count},
        {"expect_position", 3, 4, "OBJECT X Y [TOLERANCE]", "world position (tolerance 0.01)",
         check_expect_position, run_expect_position},
        {"expect_field", 4, 5, "OBJECT CLASS FIELD [OP] VALUE", "a field of the object's first CLASS (VALUE is JSON)",
         check_expectation_at_3, run_expect_field},
        {"expect_class_field", 3, 4, "CLASS FIELD [OP] VALUE", "a class-level field", check_expectation_at_2,
         run_expect_class_field},
        {"expect_store", 2, 3, "KEY [OP] VALUE", "the stored value of KEY", check_expectation_at_1,
         run_expect_store},
        {"expect_store_missing", 1, 1, "KEY", "no value stored under KEY", nullptr, run_expect_store_missing},
        {"expect_param", 3, 4, "OBJECT PARAM [OP] VALUE", "a parameter of the object's Animator",
         check_expectation_at_2, run_expect_param},
        {"expect_playing", 1, 1, "OBJECT", "the object's SoundSource is playing", nullptr, run_expect_playing},
        {"expect_music", 1, 1, "OBJECT | none", "the music heard: only this music object's, or none", nullptr,
         run_expect_music},
        {"expect_volume", 2, 3, "OBJECT V [TOLERANCE]", "its volume (tolerance 0.01)", check_sound_level,
         run_expect_volume},
        {"expect_pitch", 2, 3, "OBJECT P [TOLERANCE]", "its pitch (tolerance 0.01)", check_sound_level,
         run_expect_pitch},
        {"expect_text", 2, 3, "OBJECT [OP] \"TEXT\"", "the first shown text label on the object or below it",
         check_expectation_at_1, run_expect_text},
        {"expect_state", 2, 3, "OBJECT [OP] STATE", "the state of the object's Animator", check_expectation_at_1,
         run_expect_state},
        {"choose", 1, 1, "N", "tap option N (1 to 3) of the open choice panel", check_choose, run_choose},
        {"seed", 1, 1, "N", "seed of the random numbers (before the game starts)", check_seed, run_seed},
        {"language", 1, 1, "ru|en", "the game's language (before the game starts)", check_language, run_language},
        {"set_store", 2, 2, "KEY VALUE", "a stored value (before the game starts, or after restart)", nullptr,
         run_set_store},
        {"force_random", 1, 64, "VALUE...", "the next random draws, in order (all must be drawn)",
         check_force_random, run_force_random},
        {"restart", 0, 0, "", "quit and start again on the same save, as a player reopening the app", nullptr,
         run_restart},
        {"include", 1, 1, "FILE", "the steps of another script (relative to this one)", nullptr, run_include},
        {"within", 0, 1, "[PATH]", "object paths below PATH from here on (none: from the root; /PATH: absolute)",
         nullptr, run_within},
        {"screenshot", 1, 1, "FILE", "the frame as a PNG (the log says where it went)", nullptr, run_screenshot},
        {"note", 1, 1, "\"TEXT\"", "write TEXT to the log", nullptr, run_note},
        {"trace_pointer", 0, 0, "", "print each pointer event, log line and restart from here on, with its frame",
         nullptr, run_trace_pointer},
    };
    // The static table is built on the first call and lives until the program ends, so references
    // to it and pointers to its rows stay valid.
    return all;
}

// The match is exact and case-sensitive, and an unknown name gives null. The caller gets a pointer
// into the shared table and must not delete it.
const Verb* find_verb(std::string_view name) {
    // Must stay a reference: the returned pointer would dangle if this were a local copy.
    const auto& all = verbs();
    auto it = std::find_if(all.begin(), all.end(), [&](const Verb& v) { return v.name == name; });
    return it == all.end() ? nullptr : &*it;
}

std::string verbs_help() {
    std::size_t width = 0;
    // A first pass finds the widest left column so that the help texts line up. The 1 is the space
    // between name and usage: the wait_until row needs 10 + 1 + 32 = 43 characters, the most in
    // the table.
    for (const Verb& v : verbs()) width = std::max(width, v.name.size() + 1 + v.usage.size());
    std::string out;
    for (const Verb& v : verbs()) {
        std::string left = std::string(v.name) + (v.usage.empty() ? "" : " ") + std::string(v.usage);
        // Pads with spaces and cannot cut anything off, since `width` is the largest of these same
        // lengths. "tap OBJECT" has 10 characters and gets 33 spaces.
        left.resize(width, ' ');
        out += "    " + left + "  # " + std::string(v.help) + "\n";
    }
    return out;
}

}  // namespace mindrooms
