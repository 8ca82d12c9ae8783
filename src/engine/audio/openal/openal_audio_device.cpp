/*
 * Plays voices through OpenAL, either to an output device or to a loopback device whose mix is
 * fetched with render. The open functions create the device and its context and hand both to the
 * object, whose destructor releases them. Each loaded clip becomes one OpenAL buffer; each voice
 * pairs a source with a stored copy of its settings, which the getters read back. A voice with
 * source 0 keeps its settings and makes no sound. OpenAL calls act on the process's current
 * context, so methods make their own context current first, mostly by way of find.
 */
#include "engine/audio/openal/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/null_audio_device.h"
#include "engine/audio/sound_file.h"
#include "engine/core/log.h"

namespace engine {

// Plain handles with no cleanup of their own: the device's destructor releases them, and the open
// functions do so by hand when they fail before one of these exists.
struct OpenALAudioDevice::Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int sample_rate = 0;
    LPALCRENDERSAMPLESSOFT render = nullptr;  // set for loopback devices only
    // Limits the out-of-sources warning to one per device, however many voices fail to get a
    // source.
    bool warned_no_source = false;
};

namespace {

// NaN needs its own test because clamp would hand it back unchanged.
float clean_volume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
// There is no upper limit. NaN is tested apart because it is not less than 0.
float clean_pitch(float pitch) {
    return std::isnan(pitch) || pitch < 0 ? 0.0f : pitch;
}

// Source 0 reads as stopped, so a voice without a source needs no special case in the callers.
ALint source_state(ALuint source) {
    if (source == 0) return AL_STOPPED;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// The game's sounds are flat: no distance fall-off and no panning by position.
void set_up_listener() {
    // The distance model belongs to the current context, so this must run after the new context is
    // made current. The panning half is done in create_voice, which pins each source to the
    // listener.
    alDistanceModel(AL_NONE);
}

// ALSA's reports ("cannot find card '0'") go to the terminal before OpenAL gives up on a machine
// without a sound card; our one warning says it better.
#ifdef __linux__
void silent_alsa_report(const char*, int, const char*, int, const char*, ...) {}
#endif

// The libraries' own chatter stays off the terminal unless a developer asks for it. OpenAL Soft reads
// ALSOFT_LOGLEVEL at its first call; ALSA takes an error handler, set through the library OpenAL
// loads itself (the game does not link ALSA).
void quiet_sound_libraries() {
    // With overwrite 0, a value already in the environment wins.
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
#ifdef __linux__  // ALSA is Linux's; elsewhere (a browser) there is nothing to load
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Where ALSA is not installed dlopen gives null and the step is skipped.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        // Kept loaded: OpenAL opens the same library and finds the handler in place.
        if (auto set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
            set_handler(&silent_alsa_report);
    }
#endif
}

}  // namespace

// The empty name stands for the default device in open_named.
std::unique_ptr<AudioDevice> OpenALAudioDevice::open_default() {
    return open_named({});
}

// The result is never null: when the device or its context can't be had, the caller gets a
// NullAudioDevice, which keeps voice state and time without sound.
std::unique_ptr<AudioDevice> OpenALAudioDevice::open_named(const std::string& device_name) {
    const std::string shown = device_name.empty() ? "the default output" : "\"" + device_name + "\"";
    // Has to come before the first OpenAL call, or the log level would be read too late.
    quiet_sound_libraries();
    ALCdevice* device = alcOpenDevice(device_name.empty() ? nullptr : device_name.c_str());
    if (!device) {
        log::warning("Sound: " + shown + " could not be opened; the game runs without sound");
        return std::make_unique<NullAudioDevice>();
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // On failure the context, if there is one, is destroyed before the device it belongs to is
    // closed.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        log::warning("Sound: " + shown + " opened but refused a mixing context; the game runs without sound");
        return std::make_unique<NullAudioDevice>();
    }
    auto state = std::make_unique<Context>();
    state->device = device;
    state->context = context;
    ALCint rate = 0;
    // Asks for the rate the device really mixes at, since none was requested when the context was
    // created.
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    state->sample_rate = rate;
    set_up_listener();
    return std::unique_ptr<AudioDevice>(new OpenALAudioDevice(std::move(state)));
}

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::open_loopback(int sample_rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        log::warning("Sound: this OpenAL has no loopback rendering");
        return nullptr;
    }
    // The loopback functions are an extension, so they are looked up at run time and each may be
    // null.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) {
        log::warning("Sound: this OpenAL has no loopback rendering");
        return nullptr;
    }
    ALCdevice* device = open(nullptr);
    if (!device) {
        log::warning("Sound: the loopback device could not be opened");
        return nullptr;
    }
    // Stereo float is the layout render's buffer is sized for, so the format is settled before a
    // context is made.
    if (!supported(device, sample_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        log::warning("Sound: loopback rendering at " + std::to_string(sample_rate) + " Hz is not supported");
        return nullptr;
    }
    // No HRTF and no limiter, so rendered levels follow the gains exactly.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sample_rate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        log::warning("Sound: the loopback device refused a mixing context");
        return nullptr;
    }
    auto state = std::make_unique<Context>();
    state->device = device;
    state->context = context;
    state->sample_rate = sample_rate;
    // A non-null pointer here is also what marks the device as loopback for is_loopback.
    state->render = render;
    set_up_listener();
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(state)));
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Context> context) : context_(std::move(context)) {}

// Releases in order of dependence: sources, buffers, context, device.
OpenALAudioDevice::~OpenALAudioDevice() {
    make_current();
    // Sources first: a buffer still attached to a source can't be deleted.
    for (auto& [id, voice] : voices_) {
        if (voice.source == 0) continue;
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (const Clip& clip : clips_) alDeleteBuffers(1, &clip.buffer);
    // A context should not be destroyed while current. The comparison avoids releasing a context
    // that belongs to another device.
    if (alcGetCurrentContext() == context_->context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_->context);
    alcCloseDevice(context_->device);
}

void OpenALAudioDevice::make_current() const {
    // The current context is global to the process; several devices (tests) must take turns.
    if (alcGetCurrentContext() != context_->context) alcMakeContextCurrent(context_->context);
}

bool OpenALAudioDevice::is_loopback() const {
    return context_->render != nullptr;
}

int OpenALAudioDevice::sample_rate() const {
    return context_->sample_rate;
}

// Mixes the next frames and moves the playing voices on by that much. The result is interleaved
// left and right, two floats a frame, so 480 frames give 960 values. It is empty for an ordinary
// output device or a count of zero or less.
std::vector<float> OpenALAudioDevice::render(int frames) {
    if (!is_loopback() || frames <= 0) return {};
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    make_current();
    context_->render(context_->device, out.data(), frames);
    return out;
}

// The clip is recorded only after both the buffer and the upload succeed, so a failure leaves no
// half-made id and the same path can be tried again.
ClipResult OpenALAudioDevice::load_clip(const std::string& path) {
    if (auto known = clip_by_path_.find(path); known != clip_by_path_.end()) return {known->second, {}};
    const audio::SoundFile file = audio::read_sound_file(path, true);
    if (!file.ok()) return {ClipId{}, file.error};

    make_current();
    // OpenAL keeps an error until it is read. Clearing it here stops an old one from being taken
    // for a failure of the next call.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return {ClipId{}, path + ": the sound device has no room for another clip"};
    const ALenum format = file.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, file.samples.data(),
                 static_cast<ALsizei>(file.samples.size() * sizeof(std::int16_t)), file.sample_rate);
    // The buffer exists but is not in the clip list yet, so the destructor would miss it; it is
    // deleted here.
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return {ClipId{},
                path + ": the sound device refused the clip (OpenAL error " + std::to_string(error) + ")"};
    }
    clips_.push_back({path, buffer, file.duration()});
    // Taken after the push, so the first clip gets id 1 and sits at index 0.
    const ClipId id{static_cast<std::uint32_t>(clips_.size())};
    clip_by_path_.emplace(path, id);
    return {id, {}};
}

float OpenALAudioDevice::clip_duration(ClipId clip) const {
    if (!clip.valid() || clip.value > clips_.size()) return 0;
    return clips_[clip.value - 1].duration;
}

// Gives a fresh id even when OpenAL has no source left, so callers need not handle a failure.
VoiceId OpenALAudioDevice::create_voice() {
    make_current();
    alGetError();
    Voice voice;
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
        // Out of hardware sources: the voice still keeps its state but stays silent.
        voice.source = 0;
        if (!context_->warned_no_source) {
            log::warning("Sound: out of OpenAL sources; further sounds are silent");
            context_->warned_no_source = true;
        }
    } else {
        // A position relative to the listener, at distance zero, keeps the sound centred wherever
        // the listener is.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0, 0, 0);
    }
    const VoiceId id{next_voice_++};
    voices_.emplace(id.value, voice);
    return id;
}

void OpenALAudioDevice::destroy_voice(VoiceId voice) {
    auto it = voices_.find(voice.value);
    if (it == voices_.end()) return;
    if (it->second.source != 0) {
        // This method searches the map itself instead of using find, so it must switch context on
        // its own.
        make_current();
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
    }
    voices_.erase(it);
}

bool OpenALAudioDevice::has_voice(VoiceId voice) const {
    return voices_.contains(voice.value);
}

// Finding a voice also makes the context current, so a caller with a non-null result can call
// OpenAL straight away.
OpenALAudioDevice::Voice* OpenALAudioDevice::find(VoiceId voice) {
    auto it = voices_.find(voice.value);
    if (it == voices_.end()) return nullptr;
    make_current();
    return &it->second;
}

const OpenALAudioDevice::Voice* OpenALAudioDevice::find(VoiceId voice) const {
    auto it = voices_.find(voice.value);
    if (it == voices_.end()) return nullptr;
    make_current();
    return &it->second;
}

void OpenALAudioDevice::set_clip(VoiceId voice, ClipId clip) {
    Voice* v = find(voice);
    if (!v) return;
    // An unknown clip id becomes "no clip", which keeps the index below in range.
    v->clip = clip.valid() && clip.value <= clips_.size() ? clip : ClipId{};
    v->held = false;
    if (v->source == 0) return;
    // OpenAL refuses a new buffer on a source that is playing or paused, so it is stopped first.
    // Buffer 0 detaches the old clip.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER,
              v->clip.valid() ? static_cast<ALint>(clips_[v->clip.value - 1].buffer) : 0);
}

ClipId OpenALAudioDevice::clip(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->clip : ClipId{};
}

void OpenALAudioDevice::set_volume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    // Stored even without a source, so volume reads back what was set.
    v->volume = clean_volume(volume);
    if (v->source != 0) alSourcef(v->source, AL_GAIN, v->volume);
}

float OpenALAudioDevice::volume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : 0.0f;
}

// OpenAL's standard does not allow pitch 0, so it is never passed on; the source is paused and
// marked held instead. For example, a voice 1.5 seconds in and set to 0 still reads as playing at
// 1.5; setting 0.5 then resumes from there at half speed. A stopped voice only has the new pitch
// stored, so it does not start to count as playing.
void OpenALAudioDevice::set_pitch(VoiceId voice, float pitch) {
    Voice* v = find(voice);
    if (!v) return;
    v->pitch = clean_pitch(pitch);
    if (v->source == 0) return;
    if (v->pitch > 0) {
        alSourcef(v->source, AL_PITCH, v->pitch);
        if (v->held) {
            // Resumes a paused source where it stood; a rewound one starts at the beginning.
            alSourcePlay(v->source);
            v->held = false;
        }
    } else if (!v->held && source_state(v->source) == AL_PLAYING) {
        alSourcePause(v->source);
        // It may have reached its end just before the pause.
        v->held = source_state(v->source) == AL_PAUSED;
    }
}

float OpenALAudioDevice::pitch(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->pitch : 0.0f;
}

void OpenALAudioDevice::set_loop(VoiceId voice, bool loop) {
    Voice* v = find(voice);
    if (!v) return;
    v->loop = loop;
    if (v->source != 0) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenALAudioDevice::loop(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->loop;
}

// A voice without a source never starts, so is_playing stays false for it.
void OpenALAudioDevice::play(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || v->source == 0) return;
    v->held = false;
    // Playing a paused source would resume it, so it is rewound to start from the beginning. This
    // comes before the clip test, so a voice with no clip ends up stopped.
    alSourceRewind(v->source);
    if (!v->clip.valid()) return;
    if (v->pitch > 0) {
        alSourcePlay(v->source);
    } else {
        // Started at pitch 0: the source stays rewound and the voice counts as playing at time 0
        // until set_pitch gets a positive value and starts it.
        v->held = true;
    }
}

void OpenALAudioDevice::stop(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    // If this stayed set, the voice would still read as playing, and the next positive pitch would
    // start it again.
    v->held = false;
    if (v->source != 0) alSourceStop(v->source);
}

bool OpenALAudioDevice::is_playing(VoiceId voice) const {
    const Voice* v = find(voice);
    if (!v) return false;
    // A held source is paused or rewound in OpenAL, so its state alone would say it is not
    // playing. A source that reaches its end turns to stopped by itself.
    return v->held || source_state(v->source) == AL_PLAYING;
}

float OpenALAudioDevice::played_time(VoiceId voice) const {
    const Voice* v = find(voice);
    if (!v || v->source == 0) return 0;
    const ALint state = source_state(v->source);
    // Paused is let through so that a voice held at pitch 0 reports where it stands; a rewound or
    // stopped one gives 0.
    if (state != AL_PLAYING && state != AL_PAUSED) return 0;
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// OpenAL mixes on its own thread (or in render()), so nothing waits for the frame.
void OpenALAudioDevice::update(float) {}

}  // namespace engine
