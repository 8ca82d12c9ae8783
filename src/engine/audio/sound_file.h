#pragma once
// Reading sound files (WAV, OGG, FLAC, anything libsndfile knows) into 16-bit PCM. Both audio
// devices load clips through here, so the headless game rejects exactly the files real sound would.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

struct SoundFile {
    int channels = 0;
    int sample_rate = 0;
    std::int64_t frames = 0;
    // Interleaved frames; left empty when the samples were not asked for.
    std::vector<std::int16_t> samples;
    // Empty on success; otherwise starts with the path.
    std::string error;

    bool ok() const { return error.empty(); }
    float duration() const {
        return sample_rate > 0 ? static_cast<float>(static_cast<double>(frames) / sample_rate) : 0.0f;
    }
};

// Decodes the whole file, so damaged data is found at load time even when the samples are not
// kept. Only mono and stereo files with at least one frame are accepted.
SoundFile read_sound_file(const std::string& path, bool keep_samples);

}  // namespace engine::audio
