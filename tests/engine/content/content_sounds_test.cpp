// Sounds: named by file stem, durations from the audio device or, without one, from the file header.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../audio/test_sound_files.h"
#include "content_folder.h"
#include "engine/content/assets.h"
#include "engine/audio/null_audio_device.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/content/content_sound_info.h"
#include "engine/core/scene.h"
#include "test_classes.h"

namespace engine::content_test {
namespace {

using audio_test::SoundFormat;

// Checks where a sound's duration and device clip come from. SoundHeaders writes real sound files
// and reads their length with sound_file_duration() alone, which gives 0 for what it cannot read.
// ContentSounds loads a whole folder, with and without an audio device, and looks the clips up
// through assets(), which the latest load has filled.
struct HeaderCase {
    const char* name;
    SoundFormat format;
    int sample_rate;
    int channels;
    float seconds;
};

// Each format appears in mono and stereo because a length taken from samples instead of frames is
// right only in mono. WavStereo has 48000 * 1.5 = 72000 frames but 144000 samples, which would
// read as 3 s.
const HeaderCase header_cases[] = {
    {"WavMono", SoundFormat::wav, 22050, 1, 0.75f},  {"WavStereo", SoundFormat::wav, 48000, 2, 1.5f},
    {"FlacMono", SoundFormat::flac, 44100, 1, 0.4f}, {"FlacStereo", SoundFormat::flac, 16000, 2, 2.25f},
    {"OggMono", SoundFormat::ogg, 44100, 1, 0.6f},   {"OggStereo", SoundFormat::ogg, 22050, 2, 1.2f},
};

class SoundHeaders : public testing::TestWithParam<HeaderCase> {};

TEST_P(SoundHeaders, DurationFromTheHeaderMatchesTheFile) {
    const HeaderCase& c = GetParam();
    audio_test::TestSoundFiles files;
    const char* ext = c.format == SoundFormat::wav    ? ".wav"
                      : c.format == SoundFormat::flac ? ".flac"
                                                      : ".ogg";
    std::string path =
        files.write_sine(std::string("tone") + ext, 440, c.seconds, c.sample_rate, c.channels, c.format);
    // The tolerance of 2 ms is 32 frames at 16000 per second, far below the error of a wrong rate
    // or channel count.
    EXPECT_NEAR(sound_file_duration(path), c.seconds, 0.002);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, SoundHeaders, testing::ValuesIn(header_cases),
                         [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST(SoundHeaders, UnknownOrCutFilesReadAsZero) {
    audio_test::TestSoundFiles files;
    EXPECT_EQ(sound_file_duration(files.write_bytes("noise.wav", "not a sound file at all")), 0);
    std::string flac = files.write_sine("tone.flac", 440, 1, 8000, 1, SoundFormat::flac);
    // The cut copy comes from a valid one-second file, so the 0 is due to the cut and not to the
    // format.
    EXPECT_EQ(sound_file_duration(files.write_truncated("cut.flac", flac, 20)), 0);
    EXPECT_EQ(sound_file_duration(files.path("missing.ogg")), 0);
}

class ContentSounds : public testing::Test {
protected:
    void SetUp() override {
        register_test_classes();
        folder.write("scene.json", R"({"objects": []})");
        folder.write_wav("sounds/step.wav", 8000, 2000);
        folder.write("sounds/readme.txt", "other files are left alone");
    }
    ContentFolder folder;
    Scene scene;
};

TEST_F(ContentSounds, ClipsLoadIntoTheDeviceWhenThereIsOne) {
    NullAudioDevice audio;
    // The returned Content is dropped at once, yet the clip can still be found: assets() does not
    // depend on that object staying alive.
    Content::load(folder.path(), nullptr, &audio, &scene);
    const SoundClip* step = assets().sound("step");
    ASSERT_NE(step, nullptr);
    EXPECT_GT(step->device_clip, 0);
    // 2000 frames at 8000 per second.
    EXPECT_FLOAT_EQ(step->duration, 0.25f);
    EXPECT_EQ(assets().sound("readme"), nullptr);

    // Loading the same folder again without a device replaces the clip: -1 marks one that no
    // device holds, and the duration now comes from the header.
    Content::load(folder.path(), nullptr, nullptr, &scene);
    EXPECT_EQ(assets().sound("step")->device_clip, -1);
    EXPECT_FLOAT_EQ(assets().sound("step")->duration, 0.25f);
}

TEST_F(ContentSounds, ABrokenFileOrTwoFilesOfOneNameStopTheLoad) {
    NullAudioDevice audio;
    folder.write("sounds/broken.ogg", "not a sound file");
    // Only ContentError is caught, so any other exception leaves the test and fails it.
    try {
        Content::load(folder.path(), nullptr, &audio, &scene);
        FAIL() << "loaded a broken sound";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/broken.ogg"), std::string::npos) << e.what();
    }
    // The broken file goes first, so the next load can stop only at the doubled name.
    folder.remove("sounds/broken.ogg");
    // These are WAV bytes under a .flac name. The clash is between the stems, "step" and "step",
    // whatever the extensions.
    folder.write_wav("sounds/step.flac", 8000, 10);
    try {
        Content::load(folder.path(), nullptr, nullptr, &scene);
        FAIL() << "loaded two sounds named \"step\"";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("already gives the sound \"step\""), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace engine::content_test
