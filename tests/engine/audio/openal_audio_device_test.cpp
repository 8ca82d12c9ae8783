// What OpenAL actually mixes, rendered through a loopback device instead of a sound card.
#include "engine/audio/openal/openal_audio_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "test_sound_files.h"

namespace engine {
namespace {

constexpr int rate = 48000;
constexpr float tone = 500;  // Hz; 96 samples a period at 48 kHz
// A change to a playing source lands within one OpenAL mixing update (up to 2048 frames here);
// measurements skip that much.
constexpr std::size_t settle_frames = 2048;

// Takes interleaved stereo and keeps the even indices. The skip counts frames, so it is doubled to
// get an index: 2048 frames start at sample 4096. A 0.1 s render of 4800 frames leaves 2752 values
// after the default skip.
std::vector<float> left_channel(const std::vector<float>& stereo, std::size_t skip = settle_frames) {
    std::vector<float> left;
    for (std::size_t i = 2 * skip; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

// Zero counts as positive, so a run of silence has no crossings. A sine changes sign twice a
// period, which makes 1000 crossings a second for the 500 Hz tone.
int zero_crossings(std::span<const float> samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++count;
    }
    return count;
}

// Sums in double so that thousands of small squares keep their precision. The empty case is
// answered separately because it would divide by zero.
float rms(std::span<const float> samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// An empty span gives 0, so a check for silence needs a render longer than the frames it skips.
float peak(std::span<const float> samples) {
    float most = 0;
    for (float s : samples) most = std::max(most, std::abs(s));
    return most;
}

class OpenALLoopback : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so device, clip and voice start fresh. The voice
    // gets its clip but is not started; tests call play() themselves.
    void SetUp() override {
        device = OpenALAudioDevice::open_loopback(rate);
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->is_loopback());
        const ClipResult loaded = device->load_clip(files.write_sine("tone.wav", tone, 1.0f, rate));
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        clip = loaded.clip;
        voice = device->create_voice();
        device->set_clip(voice, clip);
    }
    std::vector<float> render_seconds(float seconds) {
        // Rounds because the float product can fall just below a whole frame count, and truncating
        // would lose a frame. The result holds two floats a frame.
        return device->render(static_cast<int>(std::lround(seconds * rate)));
    }

    // Declared before the device, so it is destroyed after it and the folder outlasts the device
    // that loaded from it.
    audio_test::TestSoundFiles files;
    std::unique_ptr<OpenALAudioDevice> device;
    ClipId clip;
    VoiceId voice;
};

TEST_F(OpenALLoopback, RendersSilenceUntilSomethingPlays) {
    EXPECT_EQ(device->sample_rate(), rate);
    const std::vector<float> out = render_seconds(0.1f);
    EXPECT_EQ(out.size(), 2u * 4800u);
    EXPECT_EQ(peak(out), 0.0f);
}

TEST_F(OpenALLoopback, PitchScalesTheRenderedFrequencyAndThePlayedTime) {
    struct Case {
        float pitch;
    };
    for (const Case c : {Case{1.0f}, Case{2.0f}, Case{0.5f}}) {
        SCOPED_TRACE(c.pitch);
        device->set_pitch(voice, c.pitch);
        device->play(voice);
        // Even at pitch 2 the 0.4 s render uses only 0.8 s of the 1 s clip, so the voice must
        // still be playing. The expected crossings in the quarter second are 250, 500 and 125.
        const std::vector<float> left = left_channel(render_seconds(0.4f), 0);
        // Count over a window that the clip fills at every pitch of the table.
        const std::span<const float> window(left.data() + settle_frames, rate / 4);
        const float expected = 2 * tone * c.pitch / 4;
        EXPECT_NEAR(zero_crossings(window), expected, expected * 0.02f);
        EXPECT_NEAR(device->played_time(voice), 0.4f * c.pitch, 0.01f);
        EXPECT_TRUE(device->is_playing(voice));
    }
}

TEST_F(OpenALLoopback, VolumeScalesTheAmplitude) {
    device->play(voice);
    const float full = rms(left_channel(render_seconds(0.2f)));
    ASSERT_GT(full, 0.05f);
    device->set_volume(voice, 0.25f);
    // Playing again starts the clip over, so both measurements cover the same stretch of the tone.
    // Their ratio cancels whatever constant gain the mixer applies.
    device->play(voice);
    const float quarter = rms(left_channel(render_seconds(0.2f)));
    EXPECT_NEAR(quarter / full, 0.25f, 0.01f);
    // Changed without another play(), so this checks that the volume reaches a source already
    // playing.
    device->set_volume(voice, 0.0f);
    EXPECT_LT(peak(left_channel(render_seconds(0.1f))), 1e-4f);
}

TEST_F(OpenALLoopback, StopSilencesAtOnce) {
    device->play(voice);
    ASSERT_GT(peak(left_channel(render_seconds(0.1f))), 0.1f);
    device->stop(voice);
    EXPECT_FALSE(device->is_playing(voice));
    EXPECT_EQ(device->played_time(voice), 0.0f);
    // Skips only 256 frames instead of the usual 2048, so a stop that waited for a full mixing
    // update would fail here.
    EXPECT_LT(peak(left_channel(render_seconds(0.1f), 256)), 1e-4f);
}

TEST_F(OpenALLoopback, NonLoopingClipEndsLoopingClipPlaysOn) {
    const ClipResult short_clip = device->load_clip(files.write_sine("short.wav", tone, 0.1f, rate));
    ASSERT_TRUE(short_clip.ok());
    device->set_clip(voice, short_clip.clip);

    device->play(voice);
    render_seconds(0.15f);
    EXPECT_FALSE(device->is_playing(voice));
    EXPECT_EQ(peak(left_channel(render_seconds(0.05f), 0)), 0.0f);

    device->set_loop(voice, true);
    device->play(voice);
    // Three passes of the 0.1 s clip and half of a fourth: the played time is expected at 0.05 s,
    // so it wraps with the loop instead of adding up to 0.35 s.
    render_seconds(0.35f);
    EXPECT_TRUE(device->is_playing(voice));
    EXPECT_NEAR(device->played_time(voice), 0.05f, 0.01f);
    const std::vector<float> later = left_channel(render_seconds(0.2f), 0);
    // The clip holds 50 whole periods, so its end joins its start smoothly. About 200 crossings
    // are due in 0.2 s, and a silent gap at the seams would lower the count.
    EXPECT_NEAR(zero_crossings(later), 2 * tone * 0.2f, 4.0f) << "the loop has no gap";
}

TEST_F(OpenALLoopback, PitchZeroHoldsSilentlyAndResumesWhereItStood) {
    device->play(voice);
    render_seconds(0.25f);
    device->set_pitch(voice, 0.0f);
    // Lets the mixer take up pitch 0 before the position is read; read earlier, it could still
    // move on a little.
    render_seconds(0.01f);
    const float held_at = device->played_time(voice);
    EXPECT_LT(peak(left_channel(render_seconds(0.5f))), 1e-4f);
    EXPECT_TRUE(device->is_playing(voice));
    EXPECT_FLOAT_EQ(device->played_time(voice), held_at);

    device->set_pitch(voice, 1.0f);
    EXPECT_GT(rms(left_channel(render_seconds(0.1f))), 0.05f);
    EXPECT_NEAR(device->played_time(voice), held_at + 0.1f, 0.01f);

    // Started at pitch 0, it waits at the beginning.
    device->set_pitch(voice, 0.0f);
    // play() goes back to the start even at pitch 0, so the position is exactly 0 until the pitch
    // rises. Then 0.1 s at pitch 2 covers 0.2 s of the clip.
    device->play(voice);
    render_seconds(0.1f);
    EXPECT_TRUE(device->is_playing(voice));
    EXPECT_EQ(device->played_time(voice), 0.0f);
    device->set_pitch(voice, 2.0f);
    render_seconds(0.1f);
    EXPECT_NEAR(device->played_time(voice), 0.2f, 0.01f);
}

TEST_F(OpenALLoopback, StereoClipsAndSeveralVoicesMix) {
    const ClipResult stereo = device->load_clip(files.write_sine("stereo.wav", tone, 1.0f, rate, 2));
    ASSERT_TRUE(stereo.ok());
    const VoiceId second = device->create_voice();
    device->set_clip(second, stereo.clip);
    device->play(voice);
    const float one = rms(left_channel(render_seconds(0.1f)));
    // Restarts the first voice so that both tones run in phase and add up instead of cancelling.
    // If the second were missing, the level would stay near that of one voice and miss the factor
    // 1.2.
    device->play(voice);
    device->play(second);
    const std::vector<float> both = render_seconds(0.1f);
    EXPECT_GT(rms(left_channel(both)), one * 1.2f);
    device->destroy_voice(second);
    EXPECT_FALSE(device->has_voice(second));
    EXPECT_TRUE(device->is_playing(voice));
}

TEST_F(OpenALLoopback, ChangingTheClipStopsTheVoice) {
    device->play(voice);
    render_seconds(0.05f);
    device->set_clip(voice, ClipId{});
    EXPECT_FALSE(device->is_playing(voice));
    // With the empty ClipId set there is nothing to play, so play() must leave the voice stopped.
    device->play(voice);
    EXPECT_FALSE(device->is_playing(voice));
    EXPECT_EQ(peak(left_channel(render_seconds(0.05f), 256)), 0.0f);
}

TEST(OpenALFallback, MissingOutputGivesOneWarningAndNullSound) {
    log::set_echo(false);
    // The captured log is shared, so it is emptied first; the count of one below then belongs to
    // this open alone.
    log::clear_capture();
    std::unique_ptr<AudioDevice> device = OpenALAudioDevice::open_named("no such sound card");
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    ASSERT_EQ(log::captured().size(), 1u);
    EXPECT_EQ(log::captured()[0].level, log::Level::warning);
    EXPECT_TRUE(log::find("could not be opened"));
    EXPECT_TRUE(log::find("no such sound card"));
    log::set_echo(true);
}

TEST(OpenALFallback, TwoLoopbackDevicesTakeTurnsWithTheCurrentContext) {
    audio_test::TestSoundFiles files;
    const std::string path = files.write_sine("tone.wav", tone, 1.0f, rate);
    auto first = OpenALAudioDevice::open_loopback(rate);
    auto second = OpenALAudioDevice::open_loopback(rate);
    ASSERT_TRUE(first && second);
    const ClipResult a = first->load_clip(path);
    const ClipResult b = second->load_clip(path);
    ASSERT_TRUE(a.ok() && b.ok());
    const VoiceId va = first->create_voice();
    const VoiceId vb = second->create_voice();
    first->set_clip(va, a.clip);
    second->set_clip(vb, b.clip);
    // Different pitches tell the devices apart: after the skip about 415 crossings are due from
    // the first and 207 from the second. Calls to the two alternate, so each must act on its own
    // context.
    first->set_pitch(va, 2.0f);
    first->play(va);
    second->play(vb);
    const std::vector<float> from_first = first->render(rate / 4);
    const std::vector<float> from_second = second->render(rate / 4);
    EXPECT_NEAR(zero_crossings(left_channel(from_first)),
                2 * tone * 2 * (0.25f - static_cast<float>(settle_frames) / rate), 10);
    EXPECT_NEAR(zero_crossings(left_channel(from_second)),
                2 * tone * (0.25f - static_cast<float>(settle_frames) / rate), 10);
    // Destroying one device must not disturb the other. The first has used 0.5 s of its 1 s clip
    // by now, so it still has sound for the last render.
    second.reset();
    EXPECT_TRUE(first->is_playing(va));
    EXPECT_GT(peak(first->render(1024)), 0.1f);
}

}  // namespace
}  // namespace engine
