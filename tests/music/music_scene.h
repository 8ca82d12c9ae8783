#pragma once
// Rooms with music objects on the null sound device, stepped at a fixed frame time.
#include <gtest/gtest.h>

#include <string>

#include "app/game_classes.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/sound_source.h"
#include "engine/content/assets.h"
#include "engine/core/context.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "music/FonMusic.h"

namespace music_test {

// A power of two, so that the ramps' steps add up without rounding and each reaches its end on a known frame.
constexpr float kFrame = 0.0625f;

class MusicScene : public testing::Test {
protected:
    void SetUp() override {
        mindrooms::register_game_classes();
        engine::context().reset();
        engine::log::set_echo(false);
        engine::set_audio_device(&audio);
        theme = clip("music_bedroom");
        other = clip("say_letter");
    }
    void TearDown() override { engine::context().reset(); }

    const engine::SoundClip* clip(const std::string& name) {
        engine::SoundClip c;
        c.name = name;
        // The file of that stem, WAV or OGG, as the content loader finds it.
        const std::string stem = std::string(MINDROOMS_CONTENT_DIR) + "/sounds/" + name;
        c.path = std::filesystem::exists(stem + ".wav") ? stem + ".wav" : stem + ".ogg";
        c.device_clip = static_cast<int>(audio.load_clip(c.path).clip.value);
        return &engine::assets().add_sound(c);
    }

    engine::Object* room(const std::string& name, bool active = true) {
        engine::Object* r = scene.create_object(name, nullptr, active);
        r->set_tag("Space");
        return r;
    }

    struct MusicSetup {
        const char* tag = "FonMusik";
        const engine::SoundClip* clip = nullptr;
        float volume = 1;
        float pitch = 1;
        float speed = 0.5f;
        float max_pitch = 1;
        bool unlimit = false;
    };

    // A looping music object under `parent`, made active (so its take-over runs) when the parent is.
    FonMusic* music(engine::Object* parent, const std::string& name, MusicSetup m) {
        engine::Object* o = scene.create_object(name, parent, false);
        o->set_tag(m.tag);
        auto* s = o->add_component<engine::SoundSource>();
        s->clip = m.clip ? m.clip : theme;
        s->volume = m.volume;
        s->pitch = m.pitch;
        s->loop = true;
        s->play_on_enable = true;
        auto* f = o->add_component<FonMusic>();
        f->Speed = m.speed;
        f->MaxPitch = m.max_pitch;
        f->UnlimitVolume = m.unlimit;
        o->set_active(true);
        return f;
    }

    static engine::SoundSource& sound(FonMusic* m) { return *m->object().get_component<engine::SoundSource>(); }
    static float volume(FonMusic* m) { return sound(m).volume; }
    static float pitch(FonMusic* m) { return sound(m).pitch; }
    static bool playing(FonMusic* m) { return sound(m).is_playing(); }

    void frame() {
        engine::run_frame(scene, {kFrame, {}});
        audio.update(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    engine::NullAudioDevice audio;
    engine::Scene scene;
    const engine::SoundClip* theme = nullptr;
    const engine::SoundClip* other = nullptr;
};

}  // namespace music_test
