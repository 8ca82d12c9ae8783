#pragma once
// Sound through OpenAL Soft: one buffer per clip, one source per voice. The OpenAL types stay in
// the .cpp file.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class OpenALAudioDevice final : public AudioDevice {
public:
    // The system's default output. Without one (no sound card, as on servers and CI) this logs one
    // warning and returns a NullAudioDevice, so the game runs on silently.
    static std::unique_ptr<AudioDevice> open_default();
    // The same for a named output device.
    static std::unique_ptr<AudioDevice> open_named(const std::string& device_name);
    // Mixes into memory instead of a sound card (stereo, float samples), for tests. Returns null,
    // with a warning, when the OpenAL library lacks loopback rendering.
    static std::unique_ptr<OpenALAudioDevice> open_loopback(int sample_rate);

    ~OpenALAudioDevice() override;

    bool is_loopback() const;
    int sample_rate() const;
    // Loopback only: mixes the next `frames` frames and returns them interleaved left, right.
    std::vector<float> render(int frames);

    ClipResult load_clip(const std::string& path) override;
    float clip_duration(ClipId clip) const override;

    VoiceId create_voice() override;
    void destroy_voice(VoiceId voice) override;
    bool has_voice(VoiceId voice) const override;

    void set_clip(VoiceId voice, ClipId clip) override;
    ClipId clip(VoiceId voice) const override;
    void set_volume(VoiceId voice, float volume) override;
    float volume(VoiceId voice) const override;
    void set_pitch(VoiceId voice, float pitch) override;
    float pitch(VoiceId voice) const override;
    void set_loop(VoiceId voice, bool loop) override;
    bool loop(VoiceId voice) const override;

    void play(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool is_playing(VoiceId voice) const override;
    float played_time(VoiceId voice) const override;

    void update(float dt) override;

private:
    struct Context;
    struct Clip {
        std::string path;
        unsigned buffer = 0;
        float duration = 0;
    };
    struct Voice {
        unsigned source = 0;
        ClipId clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        // Playing at pitch 0: OpenAL takes no zero pitch, so the source is paused (or rewound)
        // instead and resumes when the pitch rises.
        bool held = false;
    };

    explicit OpenALAudioDevice(std::unique_ptr<Context> context);
    void make_current() const;
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    std::unique_ptr<Context> context_;
    std::vector<Clip> clips_;  // clip id n is clips_[n - 1]
    std::unordered_map<std::string, ClipId> clip_by_path_;
    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t next_voice_ = 1;
};

}  // namespace engine
