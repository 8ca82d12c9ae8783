/*
 * Voices are plain records changed by the setters and moved along by update, the one place where
 * time passes. Clips sit in a list that only grows, and a clip's id is its place in it counted
 * from 1, so ids stay good for the life of the device. The voice methods look their voice up
 * first; an unknown id makes a setter do nothing and a getter return a stopped voice's values.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_file.h"

namespace engine {

ClipResult NullAudioDevice::load_clip(const std::string& path) {
    // A path already loaded returns before the file is read. A failed load is not recorded, so
    // asking again reads the file again.
    if (auto known = clip_by_path_.find(path); known != clip_by_path_.end()) return {known->second, {}};
    // Decoded in full (samples dropped) so that a damaged file fails here as it would with sound.
    const audio::SoundFile file = audio::read_sound_file(path, false);
    if (!file.ok()) return {ClipId{}, file.error};
    // Divided as doubles: 22050 frames at 44100 Hz give 0.5 seconds.
    clips_.push_back({path, static_cast<double>(file.frames) / file.sample_rate});
    const ClipId id{static_cast<std::uint32_t>(clips_.size())};
    clip_by_path_.emplace(path, id);
    return {id, {}};
}

float NullAudioDevice::clip_duration(ClipId clip) const {
    if (!clip.valid() || clip.value > clips_.size()) return 0;
    return static_cast<float>(clips_[clip.value - 1].duration);
}

VoiceId NullAudioDevice::create_voice() {
    const VoiceId id{next_voice_++};
    voices_.emplace(id.value, Voice{});
    return id;
}

void NullAudioDevice::destroy_voice(VoiceId voice) {
    voices_.erase(voice.value);
}

bool NullAudioDevice::has_voice(VoiceId voice) const {
    return voices_.contains(voice.value);
}

NullAudioDevice::Voice* NullAudioDevice::find(VoiceId voice) {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioDevice::Voice* NullAudioDevice::find(VoiceId voice) const {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioDevice::set_clip(VoiceId voice, ClipId clip) {
    Voice* v = find(voice);
    if (!v) return;
    // An id past the end of the list becomes "no clip", so a stored valid clip can be used as an
    // index without another check.
    v->clip = clip.valid() && clip.value <= clips_.size() ? clip : ClipId{};
    v->playing = false;
    v->position = 0;
}

ClipId NullAudioDevice::clip(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->clip : ClipId{};
}

void NullAudioDevice::set_volume(VoiceId voice, float volume) {
    // NaN fails both comparisons of clamp's contract; treat it as silence.
    if (Voice* v = find(voice)) v->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float NullAudioDevice::volume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : 0.0f;
}

void NullAudioDevice::set_pitch(VoiceId voice, float pitch) {
    if (Voice* v = find(voice)) v->pitch = std::isnan(pitch) || pitch < 0 ? 0.0f : pitch;
}

float NullAudioDevice::pitch(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->pitch : 0.0f;
}

void NullAudioDevice::set_loop(VoiceId voice, bool loop) {
    if (Voice* v = find(voice)) v->loop = loop;
}

bool NullAudioDevice::loop(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->loop;
}

void NullAudioDevice::play(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    v->position = 0;
    // Without a clip the voice stays stopped; update relies on this when it indexes by clip id.
    v->playing = v->clip.valid();
}

void NullAudioDevice::stop(VoiceId voice) {
    if (Voice* v = find(voice)) {
        v->playing = false;
        v->position = 0;
    }
}

bool NullAudioDevice::is_playing(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->playing;
}

float NullAudioDevice::played_time(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? static_cast<float>(v->position) : 0.0f;
}

void NullAudioDevice::update(float dt) {
    // Written as a negated test so that NaN returns here too, as zero and negative times do.
    if (!(dt > 0)) return;
    for (auto& [id, v] : voices_) {
        if (!v.playing) continue;
        const double duration = clips_[v.clip.value - 1].duration;
        // Pitch 0 adds nothing, so the voice keeps its place and still counts as playing.
        v.position += static_cast<double>(dt) * v.pitch;
        if (v.position < duration) continue;
        if (v.loop) {
            // Keeps the overshoot: in a 2 second clip, 1.8 plus 0.5 at pitch 2 is 2.8, which wraps
            // to 0.8.
            v.position = std::fmod(v.position, duration);
        } else {
            v.playing = false;
            v.position = 0;
        }
    }
}

}  // namespace engine
