/*
 * Stress-tests the game by sending random input, drawn from a seeded generator, through
 * GameSession. A run starts a headless session, taps play on the main menu, then loops over
 * events; each event spreads one kind of input over some frames, and each of those frames is
 * followed by limits on time, control, objects and memory. A quit request makes the frame step
 * drop the session and open a new one on the same save. At intervals a copy of the save file is
 * compared with the live store. The first failure is kept in the report, and the frames after it
 * are skipped.
 */
#include "app/monkey.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/play/step_args.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_state.h"
#include "engine/draw/view_mapping.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "menus/MainMenu.h"
#include "world/Character.h"

namespace mindrooms {

namespace {

// Game time per frame is fixed, not measured, so a slow machine plays the same game. The 300 s
// limit without control is thus about 18,000 frames.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Longer than any scripted sequence of the story (cut scenes, the day card, a dialogue tapped through).
constexpr double kMaxSecondsWithoutControl = 300.0;
// A frame of the demo takes milliseconds, even under the sanitizers.
constexpr double kMaxFrameSeconds = 5.0;
// The scene may grow with what the story makes, not without end.
constexpr std::size_t kMaxObjectGrowth = 4000;
constexpr long kMaxMemoryGrowthKb = 512 * 1024;
constexpr int kSaveCheckEvery = 500;

// The second number in statm is the count of resident pages; with 4096-byte pages, 25,600 of them
// make 102,400 KB. Where the file cannot be read both numbers stay 0, and the memory limit then
// never trips.
long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class Monkey {
public:
    Monkey(const SessionOptions& options, std::uint64_t seed) : options_(options), rng_(seed) {}

    MonkeyReport run(long events) {
        if (!start()) return report_;
        // The baselines are taken once, after the tap on play, and restarts do not renew them, so
        // growth is measured over the whole run.
        report_.objects_start = session_->scene().live_object_count();
        report_.rss_start_kb = resident_kb();
        for (long e = 0; e < events && report_.failure.empty(); ++e) {
            event();
            ++report_.events;
            // Checks after the 500th event (e = 499), the 1000th and so on; the call after the
            // loop covers the events since the last check.
            if (report_.failure.empty() && e % kSaveCheckEvery == kSaveCheckEvery - 1) check_save();
        }
        if (report_.failure.empty()) check_save();
        // The hash and the memory are read while the session still lives, since the reset below
        // destroys the scene. There is no session when a restart failed.
        if (session_) report_.scene_hash = engine::hash_scene_state(session_->scene());
        report_.rss_end_kb = resident_kb();
        session_.reset();
        return report_;
    }

private:
    bool start() {
        std::string error;
        session_ = GameSession::create(next_options(), &error);
        if (!session_) {
            report_.failure = "the game could not start: " + error;
            return false;
        }
        // Random taps would mostly miss play, and sometimes hit quit.
        play_from_main_menu(*session_);
        return true;
    }

    // A fresh save is honoured at the first start only; kept on, it would put the player's
    // progress aside at each restart. The other options, the seed and preset store values among
    // them, apply anew each time.
    SessionOptions next_options() {
        SessionOptions o = options_;
        o.headless = true;
        // Later starts are the player reopening the app on the same save.
        if (started_once_) o.fresh_save = false;
        started_once_ = true;
        return o;
    }

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Anywhere on the screen, a few pixels past its edges too.
    engine::Vec2 random_point() {
        const engine::PixelSize size = session_->logical_size();
        // The braces matter: they fix the order of the two draws, x before y, which function
        // arguments would not, so a seed keeps giving the same points.
        const engine::Vec2 pixel{uniform(-8.0f, float(size.width) + 8.0f), uniform(-8.0f, float(size.height) + 8.0f)};
        return engine::logical_to_world(pixel, session_->camera(), size);
    }

    void frame(const std::vector<engine::WorldPointerEvent>& pointer) {
        // Once something has failed, the frames left in the current event do nothing, so the
        // report keeps the frame count of the failure.
        if (!session_ || !report_.failure.empty()) return;
        const auto start = std::chrono::steady_clock::now();
        session_->frame(pointer, kFrameSeconds);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++report_.frames;
        if (took > kMaxFrameSeconds) fail("a frame took " + std::to_string(took) + " s");
        // Counts game time and not wall time, and one frame with control sets it back to zero.
        seconds_without_control_ = Character::isActive ? 0.0 : seconds_without_control_ + kFrameSeconds;
        if (seconds_without_control_ > kMaxSecondsWithoutControl)
            fail("the player had no control for " + std::to_string(int(seconds_without_control_)) + " s");
        const std::size_t objects = session_->scene().live_object_count();
        report_.objects_max = std::max(report_.objects_max, objects);
        if (objects > report_.objects_start + kMaxObjectGrowth)
            fail(std::to_string(objects) + " objects, from " + std::to_string(report_.objects_start));
        // Looked at every 600 frames, which is 10 s of game time, because it means reading a file.
        // The limit is 512 MB above the baseline.
        if (report_.frames % 600 == 0 && resident_kb() > report_.rss_start_kb + kMaxMemoryGrowthKb)
            fail("memory grew from " + std::to_string(report_.rss_start_kb) + " KB to " +
                 std::to_string(resident_kb()) + " KB");
        if (engine::Device::quit_requested()) restart();
    }

    // The old session must be gone before the new one is created. Its destructor commits the save
    // that the new one reads, and it also clears the global audio device, which would silence a
    // session created earlier.
    void restart() {
        engine::Device::clear_quit_request();
        session_.reset();  // closing commits the save
        ++report_.restarts;
        seconds_without_control_ = 0;
        start();
    }

    // Only the first of the n frames carries the pointer events; the rest pass with none, so a
    // press followed by empty frames is a finger held still.
    void frames(int n, const std::vector<engine::WorldPointerEvent>& first = {}) {
        frame(first);
        for (int i = 1; i < n; ++i) frame({});
    }

    void event() {
        using engine::PointerPhase;
        // One draw from 0 to 99 sets the shares: 45% taps, 10% long presses, 15% drags, 20% waits,
        // 5% commits, 2% releases elsewhere and 3% back button. The point is drawn for every kind,
        // even those that do not use it.
        const int kind = whole(0, 99);
        const engine::Vec2 at = random_point();
        if (kind < 45) {  // a tap
            frames(whole(1, 3), {{PointerPhase::press, at}});
            frames(whole(1, 20), {{PointerPhase::release, at}});
        } else if (kind < 55) {  // a long press
            frames(whole(30, 60), {{PointerPhase::press, at}});
            frames(1, {{PointerPhase::release, at}});
        } else if (kind < 70) {  // a drag
            frame({{PointerPhase::press, at}});
            engine::Vec2 p = at;
            const int steps = whole(2, 30);
            const engine::Vec2 to = random_point();
            for (int i = 1; i <= steps; ++i) {
                // Even steps along a straight line: from x = 100 to 200 in 4 steps the moves go to
                // 125, 150, 175 and 200. The release then comes at the last of them.
                p = {at.x + (to.x - at.x) * i / steps, at.y + (to.y - at.y) * i / steps};
                frame({{PointerPhase::move, p}});
            }
            frames(whole(1, 5), {{PointerPhase::release, p}});
        } else if (kind < 90) {  // the player looks on
            frames(whole(1, 60));
        } else if (kind < 95) {  // the phone goes to the background and comes back
            if (session_) session_->commit_store();
            frames(1);
        } else if (kind < 97) {  // a tap with no release: the app loses the finger
            // The release comes at a new random point with no move between, so the game sees the
            // finger jump.
            frames(whole(1, 10), {{PointerPhase::press, at}});
            frames(1, {{PointerPhase::release, random_point()}});
        } else {  // the back button
            if (session_) session_->back();
            frames(1);
        }
    }

    // What a start after a kill would read: the file opens as one whole save holding what the game
    // holds after its last commit.
    void check_save() {
        // Without a save file there is nothing on disk to compare.
        if (!session_ || options_.store.empty()) return;
        session_->commit_store();
        const std::filesystem::path copy = options_.store.string() + ".monkey-check";
        std::error_code ec;
        std::filesystem::copy_file(options_.store, copy, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return fail("cannot copy the save: " + ec.message());
        // The copy is opened, so the live file is left alone. A warning logged during the opening
        // counts as damage, hence the count taken before it. The inner block closes the copy
        // before its files are removed.
        const std::size_t warnings_before = warnings();
        {
            auto reread = engine::KeyValueStore::open_file(copy);
            if (warnings() != warnings_before) fail("the save does not open whole: " + engine::log::captured().back().text);
            for (const std::string& key : engine::store().keys()) {
                if (reread->get(key) != engine::store().get(key)) fail("the save lost the key \"" + key + "\"");
            }
        }
        // Most of these files usually do not exist; the error code keeps remove from throwing, and
        // its value is ignored.
        for (const char* side : {"", "-journal"}) std::filesystem::remove(copy.string() + side, ec);
        for (int n = 1; n < 4; ++n) std::filesystem::remove(copy.string() + ".damaged-" + std::to_string(n), ec);
    }

    static std::size_t warnings() {
        return engine::log::warning_count();
    }

    void fail(const std::string& what) {
        // Keeps the first failure, as later ones may only follow from it. The event number counts
        // finished events, so a failure during the 13th event reads "event 12".
        if (report_.failure.empty())
            report_.failure = "event " + std::to_string(report_.events) + ", frame " + std::to_string(report_.frames) +
                              ": " + what;
    }

    SessionOptions options_;
    std::mt19937_64 rng_;
    std::unique_ptr<GameSession> session_;
    MonkeyReport report_;
    double seconds_without_control_ = 0;
    bool started_once_ = false;
};

}  // namespace

bool play_from_main_menu(GameSession& session) {
    // One frame has to pass before the menu is looked up. Press and release then go in separate
    // frames at the same point, so that the game sees a whole tap.
    session.frame({}, kFrameSeconds);
    MainMenu* menu = MainMenu::Open();
    engine::Object* play = menu ? menu->PlayControl() : nullptr;
    if (!play) return false;
    const engine::Vec2 at = tap_point(*play);
    session.frame({{engine::PointerPhase::press, at}}, kFrameSeconds);
    session.frame({{engine::PointerPhase::release, at}}, kFrameSeconds);
    return true;
}

MonkeyReport run_monkey(const SessionOptions& options, long events, std::uint64_t seed) {
    return Monkey(options, seed).run(events);
}

}  // namespace mindrooms
