/*
 * Turns the pointer events of each game frame into the lines of a script. frame() holds two things
 * back, a fresh press and the count of empty frames, and writes them through flush_press() and
 * flush_wait() ahead of the next event's line. begin() has to run first, so that the starting
 * state stands before the steps, and finish() last, to write what is still held. Everything goes
 * through line() to the one FILE that open() obtains and the destructor closes.
 */
#include "app/record/recorder.h"

#include <cinttypes>
#include <variant>

#include "app/game_session.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"

namespace mindrooms {

namespace {

// Nine digits bring a float back exactly, so the replay taps the very same point.
std::string point(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A quote or backslash gets a backslash in front, so text holding a quote cannot end the
        // quoted value early.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A stored value as set_store reads it back with its type: ints bare, floats with a point, text quoted.
std::string stored(const engine::KeyValueStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
        std::string s = text;
        // %.9g prints 2.0f as "2", which would read back as an int, so it becomes "2.0"; "0.5" and
        // "1e+10" already show that they are floats.
        if (s.find_first_of(".eE") == std::string::npos) s += ".0";
        return s;
    }
    return quoted(std::get<std::string>(value));
}

}  // namespace

std::unique_ptr<Recorder> Recorder::open(const std::filesystem::path& file, std::string* error) {
    std::unique_ptr<Recorder> r(new Recorder());
    r->file_ = file;
    r->out_ = std::fopen(file.c_str(), "w");
    if (!r->out_) {
        *error = "cannot write the recording " + file.string();
        return nullptr;
    }
    return r;
}

Recorder::~Recorder() {
    // out_ is null when open() failed, and fclose must not be given null.
    if (out_) std::fclose(out_);
}

void Recorder::line(const std::string& text) {
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
}

void Recorder::begin(const GameSession& session) {
    const SessionOptions& o = session.options();
    line("# Recorded in a window. Replay: mindrooms --headless --content " + o.content.string() + " --script " +
         file_.filename().string());
    if (o.seed) line("seed " + std::to_string(*o.seed));
    line(std::string("language ") +
         (engine::Device::device_language() == engine::Language::russian ? "ru" : "en"));
    // The save the game started from, so the replay starts where the player did.
    const engine::KeyValueStore& store = engine::store();
    for (const std::string& key : store.keys()) line("set_store " + quoted(key) + " " + stored(*store.get(key)));
    std::fflush(out_);
}

void Recorder::flush_wait() {
    if (waiting_ > 0) line("wait_frames " + std::to_string(waiting_));
    waiting_ = 0;
}

void Recorder::flush_press() {
    if (!press_) return;
    line("press " + point(*press_));
    press_.reset();
}

void Recorder::frame(const std::vector<engine::WorldPointerEvent>& events) {
    ++frames_;
    // The held press is written before this frame is counted, so the wait lands after it: a press,
    // three empty frames and a release give press, wait_frames 3, release. It also means press_
    // and a nonzero waiting_ are never pending together.
    if (events.empty()) {
        flush_press();
        ++waiting_;
        return;
    }
    const engine::WorldPointerEvent& e = events.front();
    switch (e.phase) {
        case engine::PointerPhase::press:
            flush_press();
            flush_wait();
            press_ = e.world;
            break;
        case engine::PointerPhase::release:
            // press_ is still set only if no frame came between, since an empty frame or a move
            // would have written it out. Nothing has to be flushed here, as the press already
            // wrote the wait before it.
            if (press_ && press_->x == e.world.x && press_->y == e.world.y) {
                line("tap_at " + point(e.world));
                press_.reset();
                break;
            }
            flush_press();
            flush_wait();
            line("release " + point(e.world));
            break;
        case engine::PointerPhase::move:
            flush_press();
            flush_wait();
            line("drag " + point(e.world));
            break;
    }
    // Written as it goes: a game that crashes keeps its recording up to the crash.
    std::fflush(out_);
}

void Recorder::finish(std::uint64_t digest) {
    flush_press();
    flush_wait();
    char text[96];
    std::snprintf(text, sizeof text, "# %ld frames; scene state at the end %016" PRIx64 " (--print-hash)", frames_,
                  digest);
    line(text);
    std::fflush(out_);
}

}  // namespace mindrooms
