/*
 * Creates a temporary folder, fills it with generated tones or raw bytes, and deletes it with its
 * contents on destruction. The writers place a file through path() and return its full path, which
 * a test hands to a loader or back to write_truncated(), itself a read_bytes() followed by a
 * write_bytes(). Returned paths are good only while the object lives.
 */
#include "test_sound_files.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace engine::audio_test {

TestSoundFiles::TestSoundFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mindrooms-audio-XXXXXX").string();
    // mkdtemp replaces the X letters in place, so it needs a writable buffer, and the pattern
    // holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
}

TestSoundFiles::~TestSoundFiles() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ec);
}

std::string TestSoundFiles::path(std::string_view name) const {
    return (std::filesystem::path(folder_) / name).string();
}

std::string TestSoundFiles::write_sine(std::string_view name, float frequency, float seconds, int sample_rate,
                                       int channels, SoundFormat format, float amplitude) const {
    const std::string file_path = path(name);
    SF_INFO info{};
    info.samplerate = sample_rate;
    info.channels = channels;
    switch (format) {
        case SoundFormat::wav:
            info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
            break;
        case SoundFormat::ogg:
            info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
            break;
        case SoundFormat::flac:
            info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
            break;
    }
    SNDFILE* file = sf_open(file_path.c_str(), SFM_WRITE, &info);
    // With no handle to ask, a null argument makes libsndfile report the error of the failed open.
    if (!file) throw std::runtime_error(file_path + ": " + sf_strerror(nullptr));
    const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sample_rate)));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        // Time comes from the frame index rather than a running sum, so rounding errors do not
        // build up over a long tone.
        const double t = static_cast<double>(i) / sample_rate;
        const auto value = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * frequency * t));
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = value;
    }
    // Counts frames, not samples: a stereo frame takes two floats from the buffer.
    if (frames > 0) sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames));
    sf_close(file);
    return file_path;
}

std::string TestSoundFiles::write_bytes(std::string_view name, std::string_view bytes) const {
    const std::string file_path = path(name);
    std::ofstream out(file_path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file_path;
}

std::string TestSoundFiles::write_truncated(std::string_view name, const std::string& from,
                                            std::size_t size) const {
    std::string bytes = read_bytes(from);
    // The minimum keeps resize() from padding with zero bytes when the size exceeds the source.
    bytes.resize(std::min(size, bytes.size()));
    return write_bytes(name, bytes);
}

std::string TestSoundFiles::read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine::audio_test
