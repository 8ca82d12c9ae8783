// The headless game and every game test hear sound only through this bookkeeping.
#include "engine/audio/null_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_sound_files.h"

namespace engine {
namespace {

// Checks the state the device keeps for each voice: its clip, volume, pitch, looping and played
// time. Time passes through update(), which moves a playing voice on by the frame time multiplied
// by its pitch, so the tests drive the clock by hand and read positions back. Each test starts
// with a stopped voice holding a one-second clip, which makes the expected positions easy to work
// out. Reaching the end stops a voice and rewinds it, unless it loops.
class NullAudio : public ::testing::Test {
protected:
    void SetUp() override {
        const ClipResult loaded = device.load_clip(files.write_sine("one_second.wav", 440, 1.0f));
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        one_second = loaded.clip;
        voice = device.create_voice();
        device.set_clip(voice, one_second);
    }
    // Splits the time into equal frames. Rounding adds up over many small updates, so positions
    // reached this way are compared with a tolerance.
    void advance(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) device.update(seconds / static_cast<float>(frames));
    }

    audio_test::TestSoundFiles files;
    NullAudioDevice device;
    ClipId one_second;
    VoiceId voice;
};

TEST_F(NullAudio, NewVoiceIsStoppedAtFullVolumeAndPitch) {
    // The fixture's voice already has a clip, so the defaults are read from a new one.
    const VoiceId fresh = device.create_voice();
    EXPECT_TRUE(device.has_voice(fresh));
    EXPECT_FALSE(device.clip(fresh).valid());
    EXPECT_EQ(device.volume(fresh), 1.0f);
    EXPECT_EQ(device.pitch(fresh), 1.0f);
    EXPECT_FALSE(device.loop(fresh));
    EXPECT_FALSE(device.is_playing(fresh));
    EXPECT_EQ(device.played_time(fresh), 0.0f);
}

TEST_F(NullAudio, VolumeAndPitchAreKeptInRange) {
    struct Case {
        float given;
        float volume;
        float pitch;
    };
    // Ordered comparisons with NaN are false, so a plain clamp can let it through; here both
    // values must come out as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Volume is held between 0 and 1, while pitch has a floor of 0 and is not capped at 1: a given
    // 3 becomes volume 1 but stays 3 as pitch.
    const Case cases[] = {
        {0.25f, 0.25f, 0.25f}, {1.0f, 1.0f, 1.0f}, {3.0f, 1.0f, 3.0f},
        {-0.5f, 0.0f, 0.0f},   {0.0f, 0.0f, 0.0f}, {nan, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        device.set_volume(voice, c.given);
        device.set_pitch(voice, c.given);
        EXPECT_EQ(device.volume(voice), c.volume);
        EXPECT_EQ(device.pitch(voice), c.pitch);
    }
}

TEST_F(NullAudio, PlayedTimeAdvancesWithFrameTimeTimesPitch) {
    struct Case {
        float pitch;
        float seconds;
        float played;
    };
    // Played time is seconds times pitch, as in 1.5 * 0.5 = 0.75. The products all stay below the
    // clip's one second, so the voice doesn't reach its end.
    const Case cases[] = {{1.0f, 0.5f, 0.5f}, {2.0f, 0.3f, 0.6f}, {0.5f, 1.5f, 0.75f}, {1.5f, 0.6f, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        device.set_pitch(voice, c.pitch);
        // Starts again from zero, so the cases don't add up.
        device.play(voice);
        advance(c.seconds, 30);
        EXPECT_TRUE(device.is_playing(voice));
        EXPECT_NEAR(device.played_time(voice), c.played, 1e-4);
    }
}

TEST_F(NullAudio, NonLoopingVoiceStopsAtTheClipsEnd) {
    device.play(voice);
    advance(0.99f, 99);
    EXPECT_TRUE(device.is_playing(voice));
    // 0.99 + 0.02 passes the end at 1. A finished voice reads 0 and not the clip's length.
    device.update(0.02f);
    EXPECT_FALSE(device.is_playing(voice));
    EXPECT_EQ(device.played_time(voice), 0.0f);

    // At pitch 2 the same clip lasts half as long; one long frame may pass the end at once.
    device.set_pitch(voice, 2.0f);
    device.play(voice);
    // 0.49 * 2 = 0.98, just short of the end.
    device.update(0.49f);
    EXPECT_TRUE(device.is_playing(voice));
    device.update(5.0f);
    EXPECT_FALSE(device.is_playing(voice));
}

TEST_F(NullAudio, LoopingVoiceWrapsAndKeepsPlaying) {
    struct Case {
        float pitch;
        float seconds;
        float played;
    };
    // The expected value is what remains once whole seconds are taken off: 3 * 3.1 = 9.3 leaves
    // 0.3 after nine wraps. In the third case the voice lands on the end itself, which counts as
    // the start of the next round.
    const Case cases[] = {{1.0f, 2.5f, 0.5f}, {1.5f, 1.0f, 0.5f}, {1.0f, 1.0f, 0.0f}, {3.0f, 3.1f, 0.3f}};
    device.set_loop(voice, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.pitch) + " for " + ::testing::PrintToString(c.seconds));
        device.set_pitch(voice, c.pitch);
        device.play(voice);
        device.update(c.seconds);  // one long frame crossing the end, several times for some
        EXPECT_TRUE(device.is_playing(voice));
        EXPECT_NEAR(device.played_time(voice), c.played, 1e-4);
    }
    device.set_loop(voice, false);
    // The last case left the voice at 0.3 with pitch 3, so 0.75 seconds add 2.25 and run past the
    // end.
    device.update(0.75f);
    EXPECT_FALSE(device.is_playing(voice)) << "switching looping off lets the clip end";
}

TEST_F(NullAudio, PitchZeroHoldsThePlaceWhileStillPlaying) {
    device.play(voice);
    device.update(0.25f);
    device.set_pitch(voice, 0.0f);
    // Ten seconds, far longer than the clip, add nothing at pitch 0, yet the voice must not count
    // as stopped.
    advance(10.0f, 100);
    EXPECT_TRUE(device.is_playing(voice));
    EXPECT_NEAR(device.played_time(voice), 0.25f, 1e-5);
    device.set_pitch(voice, 1.0f);
    device.update(0.5f);
    EXPECT_NEAR(device.played_time(voice), 0.75f, 1e-5);
}

TEST_F(NullAudio, PlayRestartsStopAndClipChangeRewind) {
    device.play(voice);
    device.update(0.4f);
    // play() on a voice that is already playing starts it over.
    device.play(voice);
    EXPECT_TRUE(device.is_playing(voice));
    EXPECT_EQ(device.played_time(voice), 0.0f);

    device.update(0.4f);
    device.stop(voice);
    EXPECT_FALSE(device.is_playing(voice));
    EXPECT_EQ(device.played_time(voice), 0.0f);
    // Time that passes after a stop isn't counted.
    device.update(0.4f);
    EXPECT_EQ(device.played_time(voice), 0.0f);

    const ClipResult other = device.load_clip(files.write_sine("other.wav", 220, 0.5f));
    ASSERT_TRUE(other.ok());
    device.play(voice);
    device.update(0.2f);
    // A change of clip stops the voice as well as rewinding it, so it takes another play() to hear
    // the new one.
    device.set_clip(voice, other.clip);
    EXPECT_EQ(device.clip(voice), other.clip);
    EXPECT_FALSE(device.is_playing(voice));
    EXPECT_EQ(device.played_time(voice), 0.0f);
}

TEST_F(NullAudio, NothingPlaysWithoutAClip) {
    // An empty id and one that no clip has. Either replaces the fixture's clip, and the voice then
    // reads as having none.
    for (ClipId clip : {ClipId{}, ClipId{77}}) {
        device.set_clip(voice, clip);
        EXPECT_FALSE(device.clip(voice).valid());
        device.play(voice);
        device.update(0.1f);
        EXPECT_FALSE(device.is_playing(voice));
    }
}

TEST_F(NullAudio, VoicesAreIndependent) {
    const VoiceId second = device.create_voice();
    device.set_clip(second, one_second);
    device.set_pitch(second, 2.0f);
    device.play(voice);
    device.update(0.25f);
    // Starts 0.25 later at double pitch, so both voices reach 0.5 by different routes: 0.25 + 0.25
    // and 0.25 * 2.
    device.play(second);
    device.update(0.25f);
    EXPECT_NEAR(device.played_time(voice), 0.5f, 1e-5);
    EXPECT_NEAR(device.played_time(second), 0.5f, 1e-5);
    device.stop(second);
    EXPECT_TRUE(device.is_playing(voice));
}

TEST_F(NullAudio, DestroyedVoiceReadsAsStoppedAndItsIdIsNotReused) {
    device.play(voice);
    device.destroy_voice(voice);
    EXPECT_FALSE(device.has_voice(voice));
    EXPECT_FALSE(device.is_playing(voice));
    EXPECT_FALSE(device.clip(voice).valid());
    // Calls through a stale id must neither crash nor reach a newer voice.
    const VoiceId newer = device.create_voice();
    // A reused id would let a holder of the old one steer the new voice.
    EXPECT_NE(newer, voice);
    device.set_volume(voice, 0.1f);
    device.set_clip(voice, one_second);
    device.play(voice);
    device.destroy_voice(voice);
    // Still the default 1 and not the 0.1 set through the old id.
    EXPECT_EQ(device.volume(newer), 1.0f);
    EXPECT_FALSE(device.is_playing(newer));
    EXPECT_FALSE(device.has_voice(VoiceId{}));
}

TEST_F(NullAudio, UpdateIgnoresFramesWithoutTime) {
    device.play(voice);
    device.update(0.1f);
    // If let through, -1 would push the position below zero, and NaN would stick, since anything
    // added to NaN is NaN.
    for (float dt : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) device.update(dt);
    EXPECT_NEAR(device.played_time(voice), 0.1f, 1e-6);
    EXPECT_TRUE(device.is_playing(voice));
}

}  // namespace
}  // namespace engine
