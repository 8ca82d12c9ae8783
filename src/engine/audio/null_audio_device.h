#pragma once
// Sound with no output, for the headless game and the tests. It keeps the full state of every
// voice, and its clock advances only through update(dt), so tests see exactly what a player would
// hear at each frame.
#include "engine/audio/audio_device.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    NullAudioDevice() = default;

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
    struct Clip {
        std::string path;
        double duration = 0;
    };
    struct Voice {
        ClipId clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
        double position = 0;  // seconds of clip time
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    std::vector<Clip> clips_;  // clip id n is clips_[n - 1]
    std::unordered_map<std::string, ClipId> clip_by_path_;
    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t next_voice_ = 1;
};

}  // namespace engine
