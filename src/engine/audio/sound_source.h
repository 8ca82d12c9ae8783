#pragma once
// A sound source on an object: one voice of the audio device playing a clip. Change volume, pitch,
// clip and loop through the setters so the voice follows at once.
#include "engine/content/assets.h"
#include "engine/audio/audio_device.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace engine {

// The device sound sources play on; none means sources keep their settings but stay silent.
AudioDevice* audio_device();
void set_audio_device(AudioDevice* device);

class SoundSource : public Behaviour {
public:
    // Content.
    const SoundClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool play_on_enable = false;

    static void describe(ClassBuilder<SoundSource>& c);

    void play();
    void stop();
    bool is_playing() const;
    // Seconds into the clip; 0 when stopped.
    float played_time() const;
    void set_clip(const SoundClip* new_clip);
    void set_volume(float v);
    void set_pitch(float p);
    void set_loop(bool l);

    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

    SoundSource() = default;
    SoundSource(const SoundSource& other);

private:
    bool ensure_voice();
    void apply();
    AudioDevice* device_ = nullptr;  // the device the voice belongs to
    VoiceId voice_;
};

}  // namespace engine
