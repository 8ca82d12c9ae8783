#pragma once
// Checking a PNG file by decoding all of it, as a window would, without keeping the pixels.
#include <string>

namespace engine {

// Larger images would not fit a phone's texture memory; they are refused before decoding.
constexpr int kMaxImageSide = 8192;

// Empty when `path` decodes as a PNG image of at most kMaxImageSide a side, setting its size; else why
// not (truncated, bad checksum, not a PNG, ...), naming the file.
std::string decode_png(const std::string& path, int* width, int* height);

}  // namespace engine
