#pragma once
// Sound durations read from file headers alone, for loading content without an audio device.
#include <filesystem>

namespace engine {

// Seconds of a WAV (PCM or float), FLAC or Ogg (Vorbis, Opus) file; 0 when the header is not understood.
float sound_file_duration(const std::filesystem::path& file);

}  // namespace engine
