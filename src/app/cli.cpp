// The command line: plays the game in a window, or headless from a play script.
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/game_session.h"
#include "app/play/play_context.h"
#include "app/play/script_reader.h"
#include "app/play/script_runner.h"
#include "app/play/verbs.h"
#include "app/play/window_play.h"
#include "engine/services/device.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_state.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_render_device.h"
#include "engine/draw/view_mapping.h"

namespace {

struct Flags {
    mindrooms::SessionOptions session;
    std::string script;
    std::string screenshot;
    int frames = 60;
    std::string window = "1280x720";
    bool print_hash = false;
    bool list_steps = false;
};

bool parse_window(const std::string& text, engine::PixelSize& out) {
    int w = 0, h = 0;
    if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w < 160 || h < 90) return false;
    out = {w, h};
    return true;
}

// A play script, headless or in a window; exit 0 when it held, 1 when a step did not, 2 for bad content.
int run_script(const Flags& flags, const mindrooms::ParsedScript& script) {
    mindrooms::PlayContext play(flags.session);
    if (!flags.session.headless) mindrooms::drive_in_window(play);
    mindrooms::ScriptResult result = mindrooms::run_play_script(script, play);
    std::string problem;
    // A script with no playing step still starts the game: the digest and the screenshot need it.
    if (result.ok() && !play.started() && !play.game(problem) && !play.content_error().empty())
        result = {mindrooms::ScriptResult::Outcome::bad_content, play.content_error()};
    if (result.outcome == mindrooms::ScriptResult::Outcome::bad_content) {
        std::fprintf(stderr, "mindrooms: %s\n", result.message.c_str());
        return 2;
    }
    int status = 0;
    if (!result.ok()) {
        std::fprintf(stderr, "mindrooms: play script failed: %s\n", result.message.c_str());
        status = 1;
    } else {
        engine::log::info("play script passed: " + flags.script);
    }
    mindrooms::GameSession* session = play.session();
    if (session && !flags.screenshot.empty() && status == 0 && !session->screenshot(flags.screenshot)) {
        std::fprintf(stderr, "mindrooms: could not write %s\n", flags.screenshot.c_str());
        status = 1;
    }
    if (session && flags.print_hash) {
        std::printf("scene state %016llx\n",
                    static_cast<unsigned long long>(engine::hash_scene_state(session->scene())));
    }
    return status;
}

int run_headless(const Flags& flags) {
    std::string error;
    auto session = mindrooms::GameSession::create(flags.session, &error);
    if (!session) {
        std::fprintf(stderr, "mindrooms: %s\n", error.c_str());
        return 2;
    }
    constexpr float dt = 1.0f / 60.0f;
    int status = 0;
    for (int i = 0; i < flags.frames; ++i) session->frame({}, dt);
    if (!flags.screenshot.empty() && status == 0) {
        if (!session->screenshot(flags.screenshot)) {
            std::fprintf(stderr, "mindrooms: could not write %s\n", flags.screenshot.c_str());
            status = 1;
        }
    }
    if (flags.print_hash) {
        std::printf("scene state %016llx\n",
                    static_cast<unsigned long long>(engine::hash_scene_state(session->scene())));
    }
    return status;
}

int run_window(const Flags& flags) {
    std::string error;
    auto session = mindrooms::GameSession::create(flags.session, &error);
    if (!session) {
        std::fprintf(stderr, "mindrooms: %s\n", error.c_str());
        return 2;
    }
    auto* device = dynamic_cast<engine::SdlRenderDevice*>(&session->render());
    if (!device) {
        std::fprintf(stderr, "mindrooms: no window could be opened\n");
        return 2;
    }
    engine::Device::set_url_opener([](const std::string& url) { return engine::sdl_open_url(url); });
    engine::SdlInput input(*device);
    mindrooms::GameSession* raw = session.get();
    input.set_background_callback([raw] { raw->commit_store(); });

    auto last = std::chrono::steady_clock::now();
    int frame = 0;
    for (;;) {
        engine::InputFrame in = input.poll();
        // Until the pause menu exists, back (Escape) quits like closing the window.
        if (in.back) session->back();
        if (in.quit || engine::Device::quit_requested()) break;
        if (in.toggle_debug) session->set_debug_overlay(!session->debug_overlay());
        if (in.screenshot) {
            const auto path = engine::next_screenshot_path(engine::sdl_save_folder());
            if (session->screenshot(path.string()))
                engine::log::info("Screenshot saved: " + path.string());
            else
                engine::log::warning("Could not save a screenshot as " + path.string());
        }
        std::vector<engine::WorldPointerEvent> pointer;
        for (const engine::PointerEvent& e : in.pointer) {
            engine::Vec2 world =
                engine::logical_to_world(e.position, session->camera(), session->logical_size());
            pointer.push_back({e.phase, world});
            session->set_pointer_world(world);
        }
        if (in.hover)
            session->set_pointer_world(
                engine::logical_to_world(*in.hover, session->camera(), session->logical_size()));
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > 0.1f) dt = 0.1f;  // a stall (window drag, breakpoint) is not a jump in game time
        session->frame(pointer, dt);
        ++frame;
        if (!flags.screenshot.empty() && frame == flags.frames) {
            session->screenshot(flags.screenshot);
            break;
        }
    }
    session->commit_store();
    return 0;
}

}  // namespace

int mindrooms::run_cli(int argc, char** argv) {
    CLI::App app{"Mindrooms: a point-and-click adventure"};
    Flags flags;
    std::string lang;
    std::uint64_t seed = 0;
    app.add_option("--content", flags.session.content, "Content folder")->check(CLI::ExistingDirectory);
    app.add_flag("--headless", flags.session.headless, "No window, no sound, fixed frame time");
    app.add_option("--script", flags.script, "Play script to run (watched in a window unless --headless)")
        ->check(CLI::ExistingFile);
    app.add_flag("--list-steps", flags.list_steps, "Print the steps a play script may use and exit");
    auto* seed_opt = app.add_option("--seed", seed, "Seed of the random numbers");
    app.add_option("--lang", lang, "Language: ru or en (default: the device's)")
        ->check(CLI::IsMember({"ru", "en"}));
    app.add_option("--store", flags.session.store, "Save file (default: the per-user save folder)");
    app.add_flag("--fresh", flags.session.fresh_save, "Start with an empty save (the old one is kept aside)");
    app.add_option("--window", flags.window, "Window size, e.g. 1280x720");
    app.add_option("--screenshot", flags.screenshot, "Write frame N (see --frames) as a PNG and exit");
    app.add_option("--frames", flags.frames, "Frames to run before --screenshot (default 60)")
        ->check(CLI::Range(1, 1000000));
    app.add_flag("--debug", flags.session.debug_overlay, "Debug overlay: frame time, areas");
    app.add_flag("--software", flags.session.software_renderer, "Use the software renderer");
    app.add_flag("--print-hash", flags.print_hash,
                 "Print the digest of the scene state at the end (headless)");
    CLI11_PARSE(app, argc, argv);

    if (flags.list_steps) {
        std::fputs(mindrooms::verbs_help().c_str(), stdout);
        return 0;
    }
    if (seed_opt->count() > 0) flags.session.seed = seed;
    flags.session.language = lang;
    if (!parse_window(flags.window, flags.session.window)) {
        std::fprintf(stderr, "mindrooms: --window expects WIDTHxHEIGHT, e.g. 1280x720\n");
        return 2;
    }
    if (!flags.script.empty()) {
        const mindrooms::ParsedScript script = mindrooms::load_play_script(flags.script);
        if (!script.error.empty()) {
            std::fprintf(stderr, "mindrooms: play script failed: %s\n", script.error.c_str());
            return 1;
        }
        bool script_shoots = false;
        for (const auto& step : script.steps) script_shoots |= step.verb == "screenshot";
        flags.session.need_pixels = !flags.screenshot.empty() || script_shoots;
        return run_script(flags, script);
    }
    if (flags.session.headless) {
        flags.session.need_pixels = !flags.screenshot.empty();
        return run_headless(flags);
    }
    return run_window(flags);
}
