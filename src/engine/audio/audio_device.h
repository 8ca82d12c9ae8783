#pragma once
// Sound output as the rest of the engine sees it: clips are loaded once at content load, and each
// sound source owns one voice that plays them. No backend types appear here.
#include <cstdint>
#include <string>

namespace engine {

// 0 means "no clip".
struct ClipId {
    std::uint32_t value = 0;
    constexpr bool valid() const { return value != 0; }
    constexpr bool operator==(const ClipId&) const = default;
};

// 0 means "no voice". Ids are never reused, so a stale id can't reach another source's voice.
struct VoiceId {
    std::uint32_t value = 0;
    constexpr bool valid() const { return value != 0; }
    constexpr bool operator==(const VoiceId&) const = default;
};

// A loaded clip, or an error that names the file and what is wrong with it.
struct [[nodiscard]] ClipResult {
    ClipId clip;
    std::string error;
    bool ok() const { return clip.valid(); }
};

class AudioDevice {
public:
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // WAV, OGG or FLAC, mono or stereo. The same path loads once and gives the same clip.
    virtual ClipResult load_clip(const std::string& path) = 0;
    // Seconds at pitch 1; 0 for no clip.
    virtual float clip_duration(ClipId clip) const = 0;

    virtual VoiceId create_voice() = 0;
    virtual void destroy_voice(VoiceId voice) = 0;
    virtual bool has_voice(VoiceId voice) const = 0;

    // Calls on a destroyed or unknown voice do nothing and read as a stopped voice with no clip.

    // Changing the clip stops the voice.
    virtual void set_clip(VoiceId voice, ClipId clip) = 0;
    virtual ClipId clip(VoiceId voice) const = 0;
    // Clamped to 0..1.
    virtual void set_volume(VoiceId voice, float volume) = 0;
    virtual float volume(VoiceId voice) const = 0;
    // Playback rate: 2 is an octave up. Pitch 0 holds the voice silent where it is while it still
    // counts as playing, because the thought-space music falls to 0 and rises again from there.
    // Negative values read as 0.
    virtual void set_pitch(VoiceId voice, float pitch) = 0;
    virtual float pitch(VoiceId voice) const = 0;
    virtual void set_loop(VoiceId voice, bool loop) = 0;
    virtual bool loop(VoiceId voice) const = 0;

    // From the start of the clip, also when already playing. Without a clip nothing plays.
    virtual void play(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    // A non-looping voice stops by itself at the end of its clip.
    virtual bool is_playing(VoiceId voice) const = 0;
    // Position in the clip in seconds of clip time; wraps when looping, 0 when stopped.
    virtual float played_time(VoiceId voice) const = 0;

    // Once a frame, with the unscaled frame time: sound keeps its pace when the game is paused.
    virtual void update(float dt) = 0;

protected:
    AudioDevice() = default;
};

}  // namespace engine
