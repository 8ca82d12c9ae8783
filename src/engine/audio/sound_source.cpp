/*
 * Keeps the settings of a sound source and passes them to a voice on the current audio device. The
 * voice is created at the first play, which sends it all settings; after that the setters store a
 * value and forward it at once. device_ remembers where the voice was made, and outside play it is
 * used only while it is still the current device, so the pointer to a replaced device is compared
 * but not followed.
 */
#include "engine/audio/sound_source.h"

namespace engine {

namespace {
// Not owned: the caller must keep the device alive until it sets another one or null.
AudioDevice* current_device = nullptr;
}

AudioDevice* audio_device() {
    return current_device;
}
void set_audio_device(AudioDevice* device) {
    current_device = device;
}

void SoundSource::describe(ClassBuilder<SoundSource>& c) {
    c.field("clip", &SoundSource::clip);
    c.field("volume", &SoundSource::volume);
    c.field("pitch", &SoundSource::pitch);
    c.field("loop", &SoundSource::loop);
    c.field("play_on_enable", &SoundSource::play_on_enable);
}

// A copy gets its own voice when it first plays.
SoundSource::SoundSource(const SoundSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      play_on_enable(other.play_on_enable) {}

bool SoundSource::ensure_voice() {
    AudioDevice* device = audio_device();
    if (!device) return false;
    // A voice id is only good on the device that issued it. On the first play device_ is null and
    // differs, so has_voice is not asked about an id that was never issued.
    if (device_ != device || !device->has_voice(voice_)) {
        device_ = device;
        voice_ = device->create_voice();
    }
    return voice_.valid();
}

// Needs device_ and voice_ from a successful ensure_voice. Sending everything on each play also
// picks up fields written without the setters.
void SoundSource::apply() {
    device_->set_clip(voice_, clip ? ClipId{static_cast<std::uint32_t>(clip->device_clip)} : ClipId{});
    device_->set_volume(voice_, volume);
    device_->set_pitch(voice_, pitch);
    device_->set_loop(voice_, loop);
}

void SoundSource::play() {
    if (!ensure_voice()) return;
    apply();
    device_->play(voice_);
}

void SoundSource::stop() {
    if (device_ && device_ == audio_device()) device_->stop(voice_);
}

bool SoundSource::is_playing() const {
    return device_ && device_ == audio_device() && device_->is_playing(voice_);
}

float SoundSource::played_time() const {
    return device_ && device_ == audio_device() ? device_->played_time(voice_) : 0.0f;
}

void SoundSource::set_clip(const SoundClip* new_clip) {
    clip = new_clip;
    if (device_ && device_ == audio_device())
        device_->set_clip(voice_, clip ? ClipId{static_cast<std::uint32_t>(clip->device_clip)} : ClipId{});
}

// Before the first play only the field changes, and apply sends it later.
void SoundSource::set_volume(float v) {
    volume = v;
    if (device_ && device_ == audio_device()) device_->set_volume(voice_, v);
}

void SoundSource::set_pitch(float p) {
    pitch = p;
    if (device_ && device_ == audio_device()) device_->set_pitch(voice_, p);
}

void SoundSource::set_loop(bool l) {
    loop = l;
    if (device_ && device_ == audio_device()) device_->set_loop(voice_, l);
}

void SoundSource::on_enabled() {
    if (play_on_enable) play();
}

void SoundSource::on_disabled() {
    stop();
}

// With device_ cleared, a second call does nothing and a later play would create a new voice.
void SoundSource::on_destroyed() {
    if (device_ && device_ == audio_device()) device_->destroy_voice(voice_);
    device_ = nullptr;
    voice_ = {};
}

}  // namespace engine
