// Every sound of the demo decodes to the length its file states, and the OGG loops (what a phone
// downloads instead of long WAVs) come out as sound, not silence or noise. Damaged OGG files are
// refused with their path, not crashed on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/sound_file.h"
#include "engine/content/content_sound_info.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> demo_sounds(const std::string& ext) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::path(MINDROOMS_CONTENT_DIR) / "sounds"))
        if (entry.path().extension() == ext) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

double dbfs(double v) { return v > 0 ? 20.0 * std::log10(v / 32768.0) : -120.0; }

TEST(DemoSounds, EachDecodesToTheLengthItsFileStates) {
    std::vector<fs::path> all = demo_sounds(".wav");
    const std::vector<fs::path> oggs = demo_sounds(".ogg");
    ASSERT_FALSE(oggs.empty()) << "the demo has no OGG sound to decode";
    all.insert(all.end(), oggs.begin(), oggs.end());
    for (const fs::path& file : all) {
        SCOPED_TRACE(file.filename().string());
        const engine::audio::SoundFile sound = engine::audio::read_sound_file(file.string(), false);
        ASSERT_TRUE(sound.ok()) << sound.error;
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.sample_rate, 22050);
        // What the content check reads from the header without decoding, within a frame.
        EXPECT_NEAR(sound.duration(), engine::sound_file_duration(file), 1.0 / sound.sample_rate);
    }
}

TEST(DemoSounds, OggLoopsSoundAtTheirLevel) {
    for (const fs::path& file : demo_sounds(".ogg")) {
        SCOPED_TRACE(file.filename().string());
        const engine::audio::SoundFile sound = engine::audio::read_sound_file(file.string(), true);
        ASSERT_TRUE(sound.ok()) << sound.error;
        ASSERT_EQ(sound.samples.size(), static_cast<std::size_t>(sound.frames));
        double sum = 0, peak = 0, step = 0;
        for (std::size_t i = 0; i < sound.samples.size(); ++i) {
            const double v = sound.samples[i];
            sum += v * v;
            peak = std::max(peak, std::abs(v));
            if (i > 0) step += std::abs(v - sound.samples[i - 1]);
        }
        const double rms = std::sqrt(sum / static_cast<double>(sound.samples.size()));
        // The generator sets loops between -32 and -20 dB RMS and keeps peaks below full scale.
        EXPECT_GT(dbfs(rms), -36.0);
        EXPECT_LT(dbfs(rms), -16.0);
        EXPECT_LT(dbfs(peak), -1.0);
        // Music, not noise: neighbouring samples are close (white noise would step about RMS * 1.1).
        EXPECT_LT(step / static_cast<double>(sound.samples.size()), rms * 0.5);
    }
}

TEST(DemoSounds, DamagedOggIsRefusedWithItsPath) {
    const std::vector<fs::path> oggs = demo_sounds(".ogg");
    ASSERT_FALSE(oggs.empty());
    std::ifstream in(oggs.front(), std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"only the magic", "OggS"},
        {"headers cut short", whole.substr(0, 200)},
        {"a page of zeros", "OggS" + std::string(4096, '\0')},
        {"the first page, then noise", whole.substr(0, 58) + std::string(4096, '\x5a')},
    };
    const fs::path folder = fs::temp_directory_path() / ("mindrooms_ogg_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "damaged.ogg";
        std::ofstream(file, std::ios::binary) << c.bytes;
        const engine::audio::SoundFile sound = engine::audio::read_sound_file(file.string(), true);
        EXPECT_FALSE(sound.ok());
        EXPECT_EQ(sound.error.rfind(file.string() + ": ", 0), 0u) << sound.error;
    }
    fs::remove_all(folder);
}

}  // namespace
