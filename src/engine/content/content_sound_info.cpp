/*
 * Works out how long a sound lasts from a few small reads, without decoding audio. The first 12
 * bytes choose the WAV, FLAC or Ogg reader, whatever the file's extension says. Each reader finds
 * a sample count and a rate and divides them; anything it cannot interpret gives 0 instead of an
 * error.
 */
#include "engine/content/content_sound_info.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

namespace {

// Goes from the last byte to the first, so p[0] ends up lowest. The bytes 44 AC 00 00 give 0xAC44,
// which is 44100.
std::uint64_t little_endian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

std::vector<unsigned char> read_range(std::ifstream& in, std::uint64_t from, std::size_t count) {
    std::vector<unsigned char> out(count);
    // An earlier read that hit the end of the file leaves the stream in a failed state, and the
    // seek would not work until it is cleared.
    in.clear();
    in.seekg(static_cast<std::streamoff>(from));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    // Shrinks to what was really read, so callers detect a short file by comparing the size before
    // they index.
    out.resize(static_cast<std::size_t>(in.gcount()));
    return out;
}

float wav_duration(std::ifstream& in, std::uint64_t size) {
    // Chunks begin after the 12 bytes of "RIFF", size and "WAVE".
    std::uint64_t at = 12;
    std::uint64_t rate = 0, block = 0;
    while (at + 8 <= size) {
        auto head = read_range(in, at, 8);
        if (head.size() < 8) break;
        std::uint64_t length = little_endian(head.data() + 4, 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            auto fmt = read_range(in, at + 8, 16);
            if (fmt.size() < 16) return 0;
            rate = little_endian(fmt.data() + 4, 4);
            block = little_endian(fmt.data() + 12, 2);
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            // The format chunk has to come before the data chunk; without it there is nothing to
            // divide by.
            if (rate == 0 || block == 0) return 0;
            // A data chunk cut short by a bad writer still plays what is there.
            std::uint64_t bytes = std::min(length, size - (at + 8));
            // Whole sample frames only: 176400 bytes at 4 bytes a frame are 44100 frames, and at
            // 44100 Hz that is 1 second.
            return static_cast<float>(static_cast<double>(bytes / block) / static_cast<double>(rate));
        }
        // Chunks are padded to an even length, so one of 5 bytes moves the position by 8 + 5 + 1 =
        // 14. The 64-bit position keeps a large 32-bit length from wrapping it.
        at += 8 + length + (length & 1);
    }
    return 0;
}

float flac_duration(std::ifstream& in) {
    // STREAMINFO is always the first metadata block.
    auto info = read_range(in, 4, 4 + 34);
    if (info.size() < 38 || (info[0] & 0x7F) != 0) return 0;
    const unsigned char* s = info.data() + 4;
    // The rate is 20 bits wide and ends in the middle of a byte: 0A C4 4x gives 0xA000 + 0xC40 + 4
    // = 44100. The sample total takes 36 bits, starting in the low half of s[13].
    std::uint64_t rate = (std::uint64_t(s[10]) << 12) | (std::uint64_t(s[11]) << 4) | (s[12] >> 4);
    std::uint64_t total = (std::uint64_t(s[13] & 0x0F) << 32) | (std::uint64_t(s[14]) << 24) |
                          (std::uint64_t(s[15]) << 16) | (std::uint64_t(s[16]) << 8) | s[17];
    if (rate == 0) return 0;
    return static_cast<float>(static_cast<double>(total) / static_cast<double>(rate));
}

float ogg_duration(std::ifstream& in, std::uint64_t size) {
    auto first = read_range(in, 0, 512);
    if (first.size() < 28) return 0;
    std::size_t segments = first[26];
    // The page header is 27 bytes plus one byte per segment. Even with 255 segments the packet
    // starts at 282, so the 512 bytes read cover the fields needed.
    std::size_t packet = 27 + segments;
    if (packet + 20 > first.size()) return 0;
    const unsigned char* p = first.data() + packet;
    double rate = 0;
    std::uint64_t skip = 0;
    if (std::memcmp(p, "\x01vorbis", 7) == 0) {
        rate = static_cast<double>(little_endian(p + 12, 4));
    } else if (std::memcmp(p, "OpusHead", 8) == 0) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        skip = little_endian(p + 10, 2);
    }
    // Also the way out for an Ogg stream that holds neither Vorbis nor Opus.
    if (rate <= 0) return 0;
    // The last page's granule position is the total sample count.
    std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(size, 65536));
    auto end = read_range(in, size - tail, tail);
    // Searches backwards so that the last page is met first. It starts 14 bytes before the end
    // because the granule position fills bytes 6 to 13 of a page header.
    for (std::size_t i = end.size() >= 14 ? end.size() - 14 : 0; i + 14 <= end.size(); --i) {
        if (std::memcmp(end.data() + i, "OggS", 4) == 0) {
            std::uint64_t granule = little_endian(end.data() + i + 6, 8);
            if (granule < skip) return 0;
            // Opus counts its lead-in samples in the granule, so they are taken off: (96312 - 312)
            // / 48000 gives 2 seconds.
            return static_cast<float>(static_cast<double>(granule - skip) / rate);
        }
        // i is unsigned, so another decrement at 0 would wrap round instead of ending the loop.
        if (i == 0) break;
    }
    return 0;
}

}  // namespace

float sound_file_duration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    std::error_code ec;
    std::uint64_t size = std::filesystem::file_size(file, ec);
    if (ec || size < 12) return 0;
    auto magic = read_range(in, 0, 12);
    if (magic.size() < 12) return 0;
    if (std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(magic.data() + 8, "WAVE", 4) == 0)
        return wav_duration(in, size);
    if (std::memcmp(magic.data(), "fLaC", 4) == 0) return flac_duration(in);
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return ogg_duration(in, size);
    return 0;
}

}  // namespace engine
