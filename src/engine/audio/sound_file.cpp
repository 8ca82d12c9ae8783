/*
 * Checks a path, opens it with libsndfile and decodes it to the end in fixed chunks, so the frame
 * count returned is what was decoded, not what the header claims. Faults found in the file come
 * back in the error field, with no format or samples beside them. The same checks run whether or
 * not the samples are kept.
 */
#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace engine::audio {
namespace {

SoundFile failed(const std::string& path, const std::string& what) {
    SoundFile result;
    result.error = path + ": " + what;
    return result;
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

SoundFile read_sound_file(const std::string& path, bool keep_samples) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return failed(path, "sound file not found");
    if (std::filesystem::is_directory(path, ec)) return failed(path, "is a folder, not a sound file");

    // Zeroed because sf_open also reads the format field, which must be 0 when opening anything
    // but raw data.
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    // With no handle to ask, a null argument gets the reason for the failed open.
    if (!file) return failed(path, std::string("not a readable sound file (") + sf_strerror(nullptr) + ")");
    if (info.channels != 1 && info.channels != 2) {
        return failed(path, std::to_string(info.channels) + " channels; sound clips must be mono or stereo");
    }
    if (info.samplerate <= 0) return failed(path, "has no sample rate");
    if (info.frames <= 0) return failed(path, "has no readable sound data");

    SoundFile result;
    result.channels = info.channels;
    result.sample_rate = info.samplerate;
    // libsndfile bounds the frame count by the file size, so reserving it is safe.
    if (keep_samples && info.frames != SF_COUNT_MAX) {
        result.samples.reserve(static_cast<std::size_t>(info.frames) *
                               static_cast<std::size_t>(info.channels));
    }

    // sf_readf_short writes frames times channels values, so the array fits only because more than
    // two channels were refused above.
    constexpr sf_count_t chunk_frames = 4096;
    std::array<std::int16_t, chunk_frames * 2> chunk{};
    sf_count_t total = 0;
    for (;;) {
        const sf_count_t got = sf_readf_short(file.get(), chunk.data(), chunk_frames);
        if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
            return failed(path, "damaged sound data at frame " + std::to_string(total) + " (" +
                                    sf_strerror(file.get()) + ")");
        }
        if (got <= 0) break;
        if (keep_samples)
            result.samples.insert(result.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
        total += got;
    }
    if (total == 0) return failed(path, "has no readable sound data");
    // SF_COUNT_MAX means the length is unknown, so only a real count can show a file cut short:
    // 1000 frames promised and 600 decoded is an error.
    if (info.frames != SF_COUNT_MAX && total < info.frames) {
        return failed(path, "damaged sound data: it ends at frame " + std::to_string(total) + " of " +
                                std::to_string(info.frames));
    }
    result.frames = total;
    return result;
}

}  // namespace engine::audio
