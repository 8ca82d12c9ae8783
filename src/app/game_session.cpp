/*
 * Sets up and drives one running game. Creation goes in a fixed order: classes and global engine
 * state, the store, the content settings, the devices, then the content, which builds the scene.
 * Each frame runs the game logic, moves the sound on, collects a draw list from the scene and
 * hands it to the render device. The store, the random generator, the registry and the current
 * audio device are process-wide, so two sessions alive at once would share them. A mutex keeps a
 * commit asked for by another thread out of a running frame.
 */
#include "app/game_session.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <exception>

#include "app/game_classes.h"
#include "app/stats.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal/openal_audio_device.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/content/content_settings.h"
#include "engine/services/device.h"
#include "engine/draw/draw_collector.h"
#include "engine/core/frame.h"
#include "engine/services/key_value_store.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/areas/pointer_router.h"
#include "engine/core/random.h"
#include "engine/draw/render_device.h"
#include "engine/core/scene.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/font_text_measure.h"
#include "engine/sdl/sdl_render_device.h"
#include "engine/audio/sound_source.h"
#include "engine/core/time.h"
#include "menus/back_button.h"

namespace mindrooms {

namespace {

// Never returns null. A headless run that needs no pixels gets the null device; otherwise SDL is
// tried, and a failure there costs only the picture, since a warning is logged and the null device
// stands in. That is why draws_pixels looks at the device itself and not at the options.
std::unique_ptr<engine::RenderDevice> make_render_device(const SessionOptions& o, engine::PixelSize logical) {
    if (o.headless && !o.need_pixels) return std::make_unique<engine::NullRenderDevice>(logical);
    engine::SdlRenderOptions ro;
    ro.window = o.window;
    ro.logical = logical;
    ro.offscreen = o.headless;
    ro.software = o.software_renderer;
    ro.vsync = !o.headless;
    ro.skip_still_frames = !o.headless;
    ro.draw_when_read = o.headless;
    std::string error;
    if (auto device = engine::SdlRenderDevice::create(ro, &error)) return device;
    engine::log::warning("Drawing: " + error + "; screenshots are not available");
    return std::make_unique<engine::NullRenderDevice>(logical);
}

// An explicit path wins in a window and headless alike. Without one, only a windowed run that does
// not ask for memory gets save.db in the save folder. The rest get a store in memory, where
// fresh_save has no file to put aside.
std::unique_ptr<engine::KeyValueStore> make_store(const SessionOptions& o) {
    std::filesystem::path path = o.store;
    if (path.empty() && !o.headless && !o.script_save_in_memory) path = engine::sdl_save_folder() / "save.db";
    if (path.empty()) return engine::KeyValueStore::in_memory();
    // A fresh start keeps every old save aside, numbered, instead of deleting it.
    if (o.fresh_save) engine::KeyValueStore::keep_aside(path, ".old");
    return engine::KeyValueStore::open_file(path);
}

// The thread's own CPU time: drawing submission waits for the display, which is no cost of ours.
double thread_cpu_us() {
    // The result is in microseconds: 2 s and 500,000 ns give 2,000,000 + 500 = 2,000,500.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

}  // namespace

std::unique_ptr<GameSession> GameSession::create(const SessionOptions& options, std::string* error) {
    std::unique_ptr<GameSession> s(new GameSession());
    s->options_ = options;
    s->debug_overlay_ = options.debug_overlay;
    register_game_classes();
    // Class-level fields, the clock and the random generator outlive a session, so they are put
    // back before another one starts in the same process.
    engine::registry().reset_class_fields();
    engine::time::reset();
    engine::random::reset();
    if (!options.seed && !options.headless) {
        // A player's game differs from run to run; headless runs keep the fixed default seed. The seed
        // is kept in the options, so a recording can replay the run.
        s->options_.seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    if (s->options_.seed) engine::random::set_seed(*s->options_.seed);
    engine::random::force_next_draws(options.forced_draws);
    engine::Device::clear_quit_request();
    engine::Device::clear_language_override();
    if (!options.language.empty() && !engine::Device::set_language_override(options.language)) {
        *error = "unknown language \"" + options.language + "\" (ru or en)";
        return nullptr;
    }
    engine::set_store(make_store(options));
    for (const auto& [key, value] : options.preset_store) {
        if (const int* i = std::get_if<int>(&value)) engine::store().set_int(key, *i);
        else if (const float* f = std::get_if<float>(&value)) engine::store().set_float(key, *f);
        else engine::store().set_string(key, std::get<std::string>(value));
    }

    // The canvas size comes from the content, and the device is made before the content loads.
    engine::ContentSettings settings;
    try {
        settings = engine::ContentSettings::read(options.content / "settings.json", "settings.json");
    } catch (const engine::ContentError& e) {
        *error = e.what();
        return nullptr;
    }
    s->render_ = make_render_device(options, settings.logical_size);
    if (!s->draws_pixels()) s->font_measure_ = engine::FontTextMeasure::install(settings.font);
    if (options.headless) {
        s->audio_ = std::make_unique<engine::NullAudioDevice>();
    } else {
        s->audio_ = engine::OpenALAudioDevice::open_default();
    }
    engine::set_audio_device(s->audio_.get());

    s->scene_ = std::make_unique<engine::Scene>();
    try {
        s->content_ = std::make_unique<engine::Content>(
            engine::Content::load(options.content, s->render_.get(), s->audio_.get(), s->scene_.get()));
    } catch (const engine::ContentError& e) {
        *error = e.what();
        return nullptr;
    }
    // The builder keeps a raw pointer to the content. The session owns the content through a
    // unique_ptr, so the address stays valid while the session lives, and the scene can be built
    // again from it after this first build.
    engine::Content* content = s->content_.get();
    s->scene_->set_builder([content](engine::Scene& scene) { content->build_scene(scene); });
    content->build_scene(*s->scene_);
    return s;
}

// The scene is emptied by hand because scene_ is declared before the devices and the content and
// is therefore destroyed after them; without this its objects would outlive what they were built
// from. It is null when creation stopped early. The global audio pointer is cleared before audio_
// is freed, so it does not dangle.
GameSession::~GameSession() {
    commit_store();
    if (scene_) scene_->clear();
    engine::set_audio_device(nullptr);
}

engine::Scene& GameSession::scene() {
    return *scene_;
}
engine::RenderDevice& GameSession::render() {
    return *render_;
}
bool GameSession::draws_pixels() const {
    return dynamic_cast<engine::NullRenderDevice*>(render_.get()) == nullptr;
}
engine::PixelSize GameSession::logical_size() const {
    return render_->logical_size();
}

void GameSession::commit_store() {
    const std::lock_guard lock(frame_mutex_);
    if (engine::store().has_pending()) engine::store().commit();
}

void GameSession::frame(const std::vector<engine::WorldPointerEvent>& pointer, float seconds) {
    const std::lock_guard lock(frame_mutex_);
    engine::run_frame(*scene_, {seconds, pointer});  // ends by committing the frame's store writes
    audio_->update(seconds);
    // A null pointer means that nobody gathers statistics, and the timing clocks are then not
    // read. Otherwise collection is measured in wall time and submission in this thread's CPU
    // time.
    FrameStatistics* statistics = frame_statistics();
    const auto collection_start = statistics ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    engine::DrawOptions draw;
    draw.debug_areas = debug_overlay_;
    engine::collect_draw_list(*scene_, draw, draw_list_);
    if (debug_overlay_) {
        // A running average that moves a tenth of the way to each new frame time. It starts at 0,
        // so at a steady 16.7 ms the first line reads 1.7 ms and the figure climbs over the next
        // few dozen frames.
        frame_time_average_ = frame_time_average_ * 0.9 + seconds * 0.1;
        char line[64];
        std::snprintf(line, sizeof line, "frame %.1f ms", frame_time_average_ * 1000.0);
        draw_list_.overlay_lines.push_back(line);
        if (pointer_world_) {
            engine::Object* under = engine::PointerRouter::object_at(*pointer_world_);
            draw_list_.overlay_lines.push_back("under the pointer: " +
                                               (under ? under->path() : std::string("nothing")));
        }
    }
    if (!statistics) {
        render_->draw(draw_list_);
        return;
    }
    const double collection_us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - collection_start).count();
    const double submission_start = thread_cpu_us();
    render_->draw(draw_list_);
    statistics->add_frame(engine::last_frame_step_times(), collection_us, thread_cpu_us() - submission_start);
}

// The quit is only requested here, when the menus had no use for the button. The session goes on
// until its driver sees Device::quit_requested, as the monkey does after each frame.
void GameSession::back() {
    if (!menus::back_button()) engine::Device::request_quit();
}

bool GameSession::screenshot(const std::string& png_path) {
    return render_->screenshot(png_path);
}

}  // namespace mindrooms
