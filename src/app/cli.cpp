// The command line: plays the game in a window, or headless from a play script.
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command_line_values.h"
#include "app/exit_codes.h"
#include "app/frame_loop.h"
#include "app/game_classes.h"
#include "app/game_session.h"
#include "app/monkey.h"
#include "app/play/play_context.h"
#include "app/play/script_reader.h"
#include "app/play/script_runner.h"
#include "app/play/verbs.h"
#include "app/play/window_play.h"
#include "app/stats.h"
#include "app/window_game.h"
#include "check/content_check.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_state.h"
#include "engine/services/device.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_render_device.h"

namespace {

// What the parser writes into: add_flags binds options to these fields by reference, so the object
// has to outlive app.parse(). The initial values are what an absent flag means. Window, seed and
// language stay text here until run_cli puts them into `session`.
struct Flags {
    mindrooms::SessionOptions session;
    std::string script;
    std::string screenshot;
    // A headless run without a script plays this many frames even when no picture is asked for; a
    // script run does not read it.
    int frames = 60;
    std::string window = "1280x720";
    std::string seed;
    std::string lang;
    bool print_hash = false;
    bool list_steps = false;
    std::filesystem::path record;
    bool probe = false;
    double speed = 1;
    bool verbose = false;
    bool check = false;
    bool stats = false;
    // Zero means the flag was not given: the range check on --monkey starts at 1.
    long monkey = 0;
};

void fail(const std::string& message) {
    std::fprintf(stderr, "mindrooms: %s\n", message.c_str());
}

// Refusals of the strict value readers, as CLI11 validators: a bad value is a command-line error
// like any other, with one message and one exit code.
CLI::Validator window_size_value() {
    // CLI11 takes an empty string as acceptance and anything else as the error text. The parsed
    // size is dropped here; run_cli reads the same text again for its value.
    return CLI::Validator(
        [](std::string& text) {
            std::string error;
            return mindrooms::parse_window_size(text, &error) ? std::string() : error;
        },
        "WxH");
}
CLI::Validator seed_value() {
    return CLI::Validator(
        [](std::string& text) {
            std::string error;
            return mindrooms::parse_seed(text, &error) ? std::string() : error;
        },
        "UINT64");
}
// The picture is written at the end of the run: a folder that is not there is refused at the start.
CLI::Validator writable_place() {
    return CLI::Validator(
        [](std::string& text) {
            const std::filesystem::path folder = std::filesystem::path(text).parent_path();
            std::error_code ec;
            // A bare name such as shot.png has an empty parent and means the current folder, so it
            // passes; out/shot.png needs `out` to exist. With `ec`, a folder that cannot be
            // examined is refused instead of throwing.
            if (folder.empty() || std::filesystem::is_directory(folder, ec)) return std::string();
            return "no folder " + folder.string() + " to write " + text + " into";
        },
        "FILE");
}

// The flags, one line each; README's table lists the same.
void add_flags(CLI::App& app, Flags& f) {
    app.add_option("--content", f.session.content, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--lang", f.lang, "Language: ru or en (default: the device's)")->check(CLI::IsMember({"ru", "en"}));
    app.add_option("--store", f.session.store, "Save file (default: the per-user save folder)");
    app.add_flag("--fresh", f.session.fresh_save, "Start with an empty save (the old one is kept aside)");
    app.add_option("--window", f.window, "Window size, e.g. 1280x720")->check(window_size_value());
    app.add_flag("--debug", f.session.debug_overlay, "Debug overlay: frame time, areas");
    app.add_flag("--software", f.session.software_renderer, "Use the software renderer");
    app.add_option("--screenshot", f.screenshot, "Write frame N (see --frames) as a PNG and exit")
        ->check(writable_place());
    app.add_option("--frames", f.frames, "Frames to run before --screenshot (default 60)")->check(CLI::Range(1, 1000000));
    app.add_flag("--headless", f.session.headless, "No window, no sound, fixed frame time");
    app.add_option("--script", f.script, "Play script to run (watched in a window unless --headless)")
        ->check(CLI::ExistingFile);
    app.add_option("--record", f.record, "Write what the player does in the window as a play script")
        ->check(writable_place());
    app.add_flag("--probe", f.probe, "In a window: answer a driving tool's questions on standard input (it only reads)");
    app.add_option("--speed", f.speed, "In a window: game time per real second (default 1; tools play faster)")
        ->check(CLI::Range(0.25, 8.0));
    app.add_flag("--list-steps", f.list_steps, "Print the steps a play script may use and exit");
    app.add_option("--seed", f.seed, "Seed of the random numbers")->check(seed_value());
    app.add_flag("--print-hash", f.print_hash, "Print the digest of the scene state at the end");
    app.add_flag("--verbose", f.verbose, "Show information lines of the log too, not only warnings");
    app.add_flag("--stats", f.stats, "At exit, print the frame count and the CPU time of each frame step");
    app.add_flag("--check", f.check, "Check the content folder without running it (exit 2 when not sound)");
    app.add_option("--monkey", f.monkey, "Play N random pointer events headless from a new game, checking every frame")
        ->check(CLI::Range(1L, 100000000L));
}

int write_screenshot(mindrooms::GameSession& session, const std::string& path) {
    if (session.screenshot(path)) return mindrooms::exit_ok;
    fail("could not write the screenshot " + path + " (the log says why)");
    return mindrooms::exit_cannot_run;
}

// A play script, headless or watched in a window (it closes at the script's end).
int run_script(const Flags& flags, const mindrooms::ParsedScript& script) {
    std::string error;
    if (!flags.session.headless && !engine::sdl_has_display(&error)) {
        fail(error + "; use --headless to run the script without one");
        return mindrooms::exit_cannot_run;
    }
    mindrooms::SessionOptions options = flags.session;
    options.script_save_in_memory = true;
    mindrooms::PlayContext play(options);
    if (!flags.session.headless) mindrooms::drive_in_window(play);
    mindrooms::ScriptResult result = mindrooms::run_play_script(script, play);
    // A script with no step that plays still starts the game: the digest and the screenshot need it.
    std::string problem;
    // The order of the chain matters: play.game() starts the game, so it is reached only when the
    // script passed and nothing has started yet, and content_error() is read only once that start
    // has failed.
    if (result.ok() && !play.started() && !play.game(problem) && !play.content_error().empty())
        result = {mindrooms::ScriptResult::Outcome::bad_content, play.content_error()};
    // Tested before the general failure below, because unreadable content has its own exit code, 2
    // instead of 1.
    if (result.outcome == mindrooms::ScriptResult::Outcome::bad_content) {
        fail(result.message);
        return mindrooms::exit_bad_content;
    }
    int status = mindrooms::exit_ok;
    if (!result.ok()) {
        fail("play script failed: " + result.message);
        status = mindrooms::exit_script_failed;
    } else {
        engine::log::info("play script passed: " + flags.script);
    }
    // Where the script's screenshots went, also when the log's information lines are not shown.
    for (const std::string& file : play.files_written) std::printf("screenshot written: %s\n", file.c_str());
    mindrooms::GameSession* session = play.session();
    if (!session) return status;
    // A failed script keeps its exit code and gets no end picture, but its digest is still
    // printed. A picture that cannot be written changes the status to exit_cannot_run, and the
    // digest follows then too.
    if (!flags.screenshot.empty() && status == mindrooms::exit_ok) status = write_screenshot(*session, flags.screenshot);
    if (flags.print_hash) {
        // Sixteen hex digits with leading zeros: a hash of 255 prints as 00000000000000ff. The
        // cast makes the argument match %llx where the 64-bit type is unsigned long.
        std::printf("scene state %016llx\n",
                    static_cast<unsigned long long>(engine::hash_scene_state(session->scene())));
    }
    return status;
}

int run_headless(const Flags& flags) {
    std::string error;
    auto session = mindrooms::GameSession::create(flags.session, &error);
    if (!session) {
        fail(error);
        return mindrooms::exit_bad_content;
    }
    // Each frame advances by this constant and no clock is read here, so game time follows from
    // the count alone: the default 60 frames give 60 * 1/60 = 1 second.
    constexpr float dt = 1.0f / 60.0f;
    int status = mindrooms::exit_ok;
    for (int i = 0; i < flags.frames; ++i) session->frame({}, dt);
    if (!flags.screenshot.empty() && status == mindrooms::exit_ok) status = write_screenshot(*session, flags.screenshot);
    if (flags.print_hash) {
        std::printf("scene state %016llx\n",
                    static_cast<unsigned long long>(engine::hash_scene_state(session->scene())));
    }
    return status;
}

int run_monkey_flag(const Flags& flags) {
    // Without --seed the run uses seed 1. The counts below are printed before the failure is
    // looked at, so a failed run reports them too.
    const mindrooms::MonkeyReport r = mindrooms::run_monkey(flags.session, flags.monkey, flags.session.seed.value_or(1));
    std::printf("monkey: %ld events, %ld frames, %d restarts, objects %zu at the start and at most %zu, "
                "memory %ld KB at the start and %ld KB at the end\n",
                r.events, r.frames, r.restarts, r.objects_start, r.objects_max, r.rss_start_kb, r.rss_end_kb);
    if (flags.print_hash) std::printf("scene state %016llx\n", static_cast<unsigned long long>(r.scene_hash));
    if (r.failure.empty()) return mindrooms::exit_ok;
    fail("monkey failed: " + r.failure);
    return mindrooms::exit_script_failed;
}

// The engine log file of a window's game, next to its save; the previous run's is kept once. A game
// on a save file of its own (--store, as tests use) logs beside that file, and a play script whose save
// is kept in memory writes no file: neither touches the player's folder.
void open_log_file(const mindrooms::SessionOptions& session) {
    std::filesystem::path folder;
    if (!session.store.empty()) {
        // A bare `save.db` has no parent folder, so the path is made absolute first: run from
        // /tmp/t, it gives /tmp/t.
        folder = std::filesystem::absolute(session.store).parent_path();
    } else if (session.script_save_in_memory) {
        return;
    } else {
        folder = engine::sdl_save_folder();
    }
    const std::filesystem::path file = folder / "mindrooms.log";
    std::error_code ec;
    // Has to come before set_file opens the new log under the same name. concat changes the path
    // it is called on, hence the temporary copy, and adds no separator: mindrooms.log becomes
    // mindrooms.log.old. The error is ignored because a first run has no log to move.
    std::filesystem::rename(file, std::filesystem::path(file).concat(".old"), ec);
    std::string error;
    if (!engine::log::set_file(file, &error)) engine::log::warning(error);
}

int run_window(const Flags& flags) {
    std::string error;
    if (!engine::sdl_has_display(&error)) {
        fail(error + "; use --headless to run without one");
        return mindrooms::exit_cannot_run;
    }
    // Opened before the session is created, so that what creation logs can reach the file; the
    // message about a missing window below sends the player there.
    open_log_file(flags.session);
    auto session = mindrooms::GameSession::create(flags.session, &error);
    if (!session) {
        fail(error);
        return mindrooms::exit_bad_content;
    }
    // A session can exist without an SDL device behind it, and the null cast is how that shows
    // here. The pointer refers to an object reached through the session, so it must not be used
    // once the session is gone.
    auto* device = dynamic_cast<engine::SdlRenderDevice*>(&session->render());
    if (!device) {
        fail("no window could be opened (the log says why)");
        return mindrooms::exit_cannot_run;
    }
    engine::Device::set_url_opener([](const std::string& url) { return engine::sdl_open_url(url); });
    const int refresh_rate = device->refresh_rate();
    // The session is handed over here and `session` must not be used afterwards. The braces fill
    // the options by position, so their order has to follow the fields of the type that
    // WindowGame::create takes.
    auto game = mindrooms::WindowGame::create(std::move(session), *device,
                                              {flags.screenshot, flags.frames, flags.record, flags.print_hash, flags.speed}, &error);
    if (!game) {
        fail(error);
        return mindrooms::exit_cannot_run;
    }
    return mindrooms::run_frame_loop(std::move(game), refresh_rate, flags.probe);
}

// The game in a window, headless, or a play script; README's table says which flags lead where.
int run_game(Flags& flags) {
    // The first match wins: monkey, then script, then headless, then window. With both --monkey
    // 100 and --script, the script is not even loaded.
    if (flags.monkey > 0) return run_monkey_flag(flags);
    if (!flags.script.empty()) {
        const mindrooms::ParsedScript script = mindrooms::load_play_script(flags.script);
        if (!script.error.empty()) {
            fail("play script cannot be read: " + script.error);
            return mindrooms::exit_bad_content;
        }
        bool script_shoots = false;
        for (const auto& step : script.steps) script_shoots |= step.verb == "screenshot";
        // Has to be settled before run_script copies the session options into its play context.
        // Either source is enough: a script with one `screenshot` step asks for pixels even
        // without --screenshot.
        flags.session.need_pixels = !flags.screenshot.empty() || script_shoots;
        return run_script(flags, script);
    }
    if (flags.session.headless) {
        flags.session.need_pixels = !flags.screenshot.empty();
        return run_headless(flags);
    }
    return run_window(flags);
}

}  // namespace

// Works in a fixed order: parse, answer the flags that only print or check, turn text values into
// session options, refuse flags that contradict each other, then play. Combinations are tested
// here because each validator in add_flags sees just one flag's value.
int mindrooms::run_cli(int argc, char** argv) {
    CLI::App app{"Mindrooms: a point-and-click adventure"};
    Flags flags;
    add_flags(app, flags);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives as a "parse error" that succeeds; every other one is a bad command line,
        // told in one line instead of the parser's own codes and two-line message.
        if (e.get_exit_code() == 0) return app.exit(e) == 0 ? exit_ok : exit_bad_command_line;
        fail(std::string(e.what()) + " (see --help)");
        return exit_bad_command_line;
    }

    if (flags.list_steps) {
        std::fputs(mindrooms::verbs_help().c_str(), stdout);
        return exit_ok;
    }
    engine::log::set_verbose(flags.verbose);
    if (flags.check) {
        // This path returns without going through run_game, so the classes are registered here
        // before the check.
        register_game_classes();
        return check::run_check(flags.session.content, stdout);
    }
    std::string unused;
    // Without --seed the option stays unset, which lets run_monkey_flag tell it from a given seed
    // and fall back to 1.
    if (!flags.seed.empty()) flags.session.seed = parse_seed(flags.seed, &unused);
    // Dereferenced without a test because a given --window has already passed the same parser
    // during app.parse(). CLI11 does not check a default, so the one in Flags must itself be
    // valid: 1280x720 lies within the limits, while a default of 100x50 would leave an empty
    // optional here.
    flags.session.window = *parse_window_size(flags.window, &unused);
    flags.session.language = flags.lang;
    if (!flags.record.empty() && (flags.session.headless || !flags.script.empty())) {
        fail("--record writes what a player does in a window; it takes neither --headless nor --script");
        return exit_bad_command_line;
    }
    if (flags.probe && (flags.session.headless || !flags.script.empty())) {
        fail("--probe answers questions about a window's game; it takes neither --headless nor --script");
        return exit_bad_command_line;
    }
    if (flags.stats) start_frame_statistics();
    const int status = run_game(flags);
    // Printed whatever the status, so a failed run still shows its timings.
    if (flags.stats) print_frame_statistics(stdout);
    return status;
}
