/*
 * Owns the game a script plays and feeds it frames of a fixed length. game() starts the session on
 * first need, and frame() and run_until() go through it to advance time. A quit ends the running
 * state but keeps the session readable until restart() drops it, after which the next call to
 * game() builds a new one from next_. An observed game replaces all this: it can be read, but no
 * frames are played on it.
 */
#include "app/play/play_context.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/draw/view_mapping.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"

namespace mindrooms {

PlayContext::PlayContext(SessionOptions options)
    : first_(options), next_(std::move(options)), factory_(&GameSession::create) {
    // Lines logged before the script began are not matched by its expect_log steps.
    log_cursor = engine::log::line_count();
}

PlayContext::~PlayContext() = default;

void PlayContext::observe(GameSession* live) {
    // The pointer is borrowed, so the live game must outlive its use here.
    observed_ = live;
    // The observed game logged its loading before anyone asked: expect_log sees those lines too.
    log_cursor = 0;
}

GameSession* PlayContext::game(std::string& problem) {
    if (observed_) return observed_;
    if (running_) return session_.get();
    // A quit game does not come back by itself: game() keeps failing until restart() clears
    // quit_at.
    if (!quit_at.empty()) {
        problem = "expected the game running; saw it quit after " + quit_at + " (restart starts it again)";
        return nullptr;
    }
    session_.reset();
    std::string error;
    session_ = factory_(next_, &error);
    // running_ stays false, so a later call tries the start again.
    if (!session_) {
        content_error_ = error;
        problem = "the game could not start: " + error;
        return nullptr;
    }
    running_ = true;
    if (engine::random::forced_draws_left() == 0) forced_at.clear();
    // Later starts are a player reopening the app: the same save, never a fresh one.
    next_ = first_;
    next_.fresh_save = false;
    // Seed and language come from the session that really started, so values set through
    // next_start() last across restarts.
    next_.seed = session_->options().seed;
    next_.language = session_->options().language;
    // Preset entries and forced draws serve one start only; left in place, they would be applied
    // again at each reopening.
    next_.preset_store.clear();
    next_.forced_draws.clear();
    return session_.get();
}

void PlayContext::print_pointer(const GameSession& game, const std::vector<engine::WorldPointerEvent>& events) const {
    for (const engine::WorldPointerEvent& e : events) {
        const char* phase = e.phase == engine::PointerPhase::press ? "press"
                          : e.phase == engine::PointerPhase::move  ? "move"
                                                                   : "release";
        const engine::Vec2 px = engine::world_to_logical(e.world, game.camera(), game.logical_size());
        const engine::Object* under = engine::PointerRouter::object_at(e.world);
        std::printf("pointer %ld %s %.3f %.3f %.1f %.1f %s\n", frames_played_, phase, static_cast<double>(e.world.x),
                    static_cast<double>(e.world.y), static_cast<double>(px.x), static_cast<double>(px.y),
                    under ? under->path().c_str() : "-");
    }
    std::fflush(stdout);
}

void PlayContext::print_log_lines() {
    const std::size_t end = engine::log::line_count();
    // The log can hold fewer lines than were already printed; the count then moves back to its
    // end.
    if (traced_lines_ > end) traced_lines_ = end;
    for (; traced_lines_ < end; ++traced_lines_) {
        if (const engine::log::Line* line = engine::log::line_at(traced_lines_))
            std::printf("log %ld %s\n", frames_played_, line->text.c_str());
    }
    std::fflush(stdout);
}

std::string PlayContext::frame(const std::vector<engine::WorldPointerEvent>& events) {
    if (observed_) return "the observed game plays its own frames";
    std::string problem;
    GameSession* g = game(problem);
    if (!g) return problem;
    if (!background_since.empty())
        return "expected the game in the foreground; saw it in the background since " + background_since;
    // Printed before the frame plays, so the object named is the one under the pointer before the
    // game reacts.
    if (trace_pointer) print_pointer(*g, events);
    g->frame(events, kFrameSeconds);
    if (trace_pointer) print_log_lines();
    // Counted after both prints, so the pointer and log lines of one frame carry the same number.
    ++frames_played_;
    if (engine::Device::quit_requested()) {
        // The session itself is kept, so find() and session() can still read the last scene.
        running_ = false;
        quit_at = current_step_;
        g->commit_store();
    }
    if (frame_hook_) return frame_hook_(*g);
    return {};
}

bool PlayContext::run_until(const std::function<bool()>& done, double limit, std::string& problem) {
    if (observed_) return done();
    // A limit of 0.5 s gives 30 frames and up to 31 looks at done, the last one after the final
    // frame.
    const long frames = std::lround(limit / kFrameSeconds);
    for (long i = 0;; ++i) {
        if (done()) return true;
        if (i >= frames) return false;
        problem = frame();
        if (!problem.empty()) return false;
    }
}

void PlayContext::restart() {
    if (observed_) return;
    if (trace_pointer) {
        std::printf("restart %ld\n", frames_played_);
        std::fflush(stdout);
    }
    if (session_) {
        // A save in memory goes over by value: the closing game may close its store. A save on disk
        // is opened again, so what was really written is what the next start reads.
        std::vector<std::pair<std::string, engine::KeyValueStore::Value>> kept;
        // No store path in the first options means the save lives in memory only.
        if (first_.store.empty()) {
            for (const std::string& key : engine::store().keys()) kept.emplace_back(key, *engine::store().get(key));
        }
        // A closing app commits its save; the scene goes with it.
        session_.reset();
        // The kept save goes in front of entries already waiting for the next start, so those come
        // after it.
        next_.preset_store.insert(next_.preset_store.begin(), kept.begin(), kept.end());
        engine::log::info("Play script: the game quit and starts again");
    }
    running_ = false;
    quit_at.clear();
    background_since.clear();
    // The next game has seen no press, so a drag or release must not carry over.
    pointer_down = false;
}

std::string PlayContext::full_path(const std::string& what) const {
    if (what.rfind("tag:", 0) == 0 || what.rfind("name:", 0) == 0) return what;
    // With within set to "Room", "Door" becomes "Room/Door", while "/Door" becomes plain "Door".
    if (what.rfind('/', 0) == 0) return what.substr(1);
    return within.empty() ? what : within + "/" + what;
}

engine::Object* PlayContext::find(const std::string& what) {
    std::string problem;
    // A start problem is dropped here and looks like a missing object, which is why steps that
    // report it call game() first.
    GameSession* g = observed_ ? observed_ : session_ ? session_.get() : game(problem);
    if (!g) return nullptr;
    engine::Scene& s = g->scene();
    if (what.rfind("tag:", 0) == 0) return s.find_with_tag(what.substr(4));
    if (what.rfind("name:", 0) == 0) return s.find(what.substr(5));
    return s.find_path(full_path(what));
}

}  // namespace mindrooms
