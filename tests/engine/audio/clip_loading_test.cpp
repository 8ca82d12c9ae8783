// Both devices load clips through the same decoder and must accept and refuse the same files.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal/openal_audio_device.h"
#include "test_sound_files.h"

namespace engine {
namespace {

using audio_test::SoundFormat;
using audio_test::TestSoundFiles;

// The same checks run on two audio devices, each made fresh for every test by a factory held in
// the test parameter. Sound files, whole or deliberately broken, are written first and then loaded
// by path. A load gives either a valid clip id or an error text, and the id is then used to ask
// for the clip's duration. A refused file must not disturb clips that are already loaded.
struct DeviceKind {
    const char* name;
    std::function<std::unique_ptr<AudioDevice>()> make;
};

class ClipLoading : public ::testing::TestWithParam<DeviceKind> {
protected:
    void SetUp() override {
        device = GetParam().make();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a null device.
        ASSERT_NE(device, nullptr);
    }
    // Declared before the device and therefore destroyed after it.
    TestSoundFiles files;
    std::unique_ptr<AudioDevice> device;
};

TEST_P(ClipLoading, ReadsEachFormatWithItsDuration) {
    struct Case {
        const char* name;
        SoundFormat format;
        int channels;
        int sample_rate;
        float seconds;
    };
    // Durations are compared and not just success, so a misread rate or channel count would show:
    // taking the samples of stereo.wav for mono frames would double its 1.25 seconds.
    const Case cases[] = {
        {"mono.wav", SoundFormat::wav, 1, 48000, 0.5f},   {"stereo.wav", SoundFormat::wav, 2, 22050, 1.25f},
        {"tune.ogg", SoundFormat::ogg, 1, 44100, 0.75f},  {"tune.flac", SoundFormat::flac, 2, 44100, 0.3f},
        {"short.wav", SoundFormat::wav, 1, 8000, 0.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            files.write_sine(c.name, 440, c.seconds, c.sample_rate, c.channels, c.format);
        const ClipResult loaded = device->load_clip(path);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        EXPECT_TRUE(loaded.error.empty());
        EXPECT_NEAR(device->clip_duration(loaded.clip), c.seconds, 1e-3);
    }
}

TEST_P(ClipLoading, SamePathLoadsOnceOtherPathsGetTheirOwnClip) {
    const std::string a = files.write_sine("a.wav", 440, 0.5f);
    const std::string b = files.write_sine("b.wav", 440, 0.25f);
    const ClipResult first = device->load_clip(a);
    const ClipResult again = device->load_clip(a);
    const ClipResult other = device->load_clip(b);
    ASSERT_TRUE(first.ok() && again.ok() && other.ok());
    EXPECT_EQ(first.clip, again.clip);
    EXPECT_NE(first.clip, other.clip);
    // The two files differ in length, so an id that led to the wrong clip would show here.
    EXPECT_FLOAT_EQ(device->clip_duration(other.clip), 0.25f);
    // An empty id and one that was not given out both read as zero length.
    EXPECT_EQ(device->clip_duration(ClipId{}), 0.0f);
    EXPECT_EQ(device->clip_duration(ClipId{999}), 0.0f);
}

TEST_P(ClipLoading, BadFilesGiveAnErrorNamingTheFileAndLoseNothingLoaded) {
    const std::string good = files.write_sine("good.wav", 440, 0.5f);
    // Loaded before any bad file, so the end of the test can check that the failures left it
    // alone.
    const ClipResult kept = device->load_clip(good);
    ASSERT_TRUE(kept.ok());

    // Whole files to cut pieces from; they aren't loaded themselves.
    const std::string whole_ogg = files.write_sine("whole.ogg", 440, 1.0f, 44100, 1, SoundFormat::ogg);
    const std::string whole_flac = files.write_sine("whole.flac", 440, 1.0f, 44100, 1, SoundFormat::flac);
    struct Case {
        const char* what;
        std::string path;
        const char* message;
    };
    // The refusals come at different stages. Twenty bytes don't even hold the 44-byte WAV header,
    // and the Ogg file cut at 600 isn't recognised either, whereas the FLAC file cut at 5000 gets
    // as far as reading its data, which is why its message names a frame.
    const Case cases[] = {
        {"missing", files.path("missing.wav"), "not found"},
        {"folder", files.folder(), "folder"},
        {"empty", files.write_bytes("empty.wav", ""), "not a readable sound file"},
        {"text", files.write_bytes("notes.ogg", "these are not sounds\n"), "not a readable sound file"},
        {"header cut short", files.write_truncated("cut_header.wav", good, 20), "not a readable sound file"},
        {"three channels", files.write_sine("surround.wav", 440, 0.1f, 48000, 3), "3 channels"},
        {"no frames", files.write_sine("silent.wav", 440, 0.0f), "no readable sound data"},
        {"ogg cut short", files.write_truncated("cut.ogg", whole_ogg, 600), "not a readable sound file"},
        {"flac cut mid-stream", files.write_truncated("cut.flac", whole_flac, 5000),
         "damaged sound data at frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClipResult result = device->load_clip(c.path);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.clip.valid());
        // rfind from position 0 can match at the very start and nowhere else, so this tests for a
        // prefix.
        EXPECT_EQ(result.error.rfind(c.path + ": ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
    EXPECT_FLOAT_EQ(device->clip_duration(kept.clip), 0.5f);
    // The same id comes back, so the clip was not replaced by a second load.
    EXPECT_EQ(device->load_clip(good).clip, kept.clip);
}

TEST_P(ClipLoading, WavCutInItsDataPlaysWhatIsThere) {
    // libsndfile trusts the file size over the header, so the surviving half loads as a shorter clip.
    const std::string good = files.write_sine("long.wav", 440, 1.0f);
    // 44 bytes of header plus 48000 of data: half of the 96000 that one second takes at 48000 mono
    // frames of two bytes, hence the 0.5 below.
    const std::string cut = files.write_truncated("long_cut.wav", good, 44 + 48000);
    const ClipResult result = device->load_clip(cut);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_NEAR(device->clip_duration(result.clip), 0.5f, 0.001f);
}

// An OpenAL loopback device renders into memory instead of to a sound card, so these tests need no
// audio hardware.
INSTANTIATE_TEST_SUITE_P(
    Devices, ClipLoading,
    ::testing::Values(
        DeviceKind{"null", [] { return std::unique_ptr<AudioDevice>(std::make_unique<NullAudioDevice>()); }},
        DeviceKind{"openal_loopback",
                   [] { return std::unique_ptr<AudioDevice>(OpenALAudioDevice::open_loopback(48000)); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
