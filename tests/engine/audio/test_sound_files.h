#pragma once
// Sound files made on the spot for the audio tests, in a temporary folder removed afterwards.
#include <string>
#include <string_view>

namespace engine::audio_test {

enum class SoundFormat { wav, ogg, flac };

class TestSoundFiles {
public:
    TestSoundFiles();
    ~TestSoundFiles();
    TestSoundFiles(const TestSoundFiles&) = delete;
    TestSoundFiles& operator=(const TestSoundFiles&) = delete;

    const std::string& folder() const { return folder_; }
    std::string path(std::string_view name) const;

    // A sine tone; every channel carries the same signal. Returns the file's path.
    std::string write_sine(std::string_view name, float frequency, float seconds, int sample_rate = 48000,
                           int channels = 1, SoundFormat format = SoundFormat::wav,
                           float amplitude = 0.5f) const;
    std::string write_bytes(std::string_view name, std::string_view bytes) const;
    // The first `size` bytes of an existing file, as a new file.
    std::string write_truncated(std::string_view name, const std::string& from, std::size_t size) const;
    static std::string read_bytes(const std::string& path);

private:
    std::string folder_;
};

}  // namespace engine::audio_test
