/*
 * Builds a throwaway content folder on disk for a test to load and removes it on destruction.
 * Files are given by relative path, and the writers all end in write(), which creates parent
 * folders and replaces an existing file.
 */
#include "content_folder.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace engine::content_test {

ContentFolder::ContentFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mindrooms-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    // One level below the temporary root, so a path with a single ".." still lands inside what the
    // destructor deletes.
    path_ = root_ / "content";
    std::filesystem::create_directories(path_);
}

ContentFolder::~ContentFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ContentFolder::write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

void ContentFolder::write_all(const std::map<std::string, std::string>& files) const {
    for (const auto& [relative, text] : files) write(relative, text);
}

void ContentFolder::remove(const std::string& relative) const {
    std::filesystem::remove(path_ / relative);
}

void ContentFolder::write_wav(const std::string& relative, int sample_rate, int frames) const {
    // Appends the lowest byte first, as RIFF requires: 200 in four bytes becomes C8 00 00 00.
    auto le = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::uint32_t data = static_cast<std::uint32_t>(frames) * 2;
    std::string b = "RIFF";
    // The size after this field: 36 header bytes plus the samples, so 100 frames give 236.
    le(b, 36 + data, 4);
    b += "WAVEfmt ";
    le(b, 16, 4);
    le(b, 1, 2);  // PCM
    le(b, 1, 2);  // mono
    le(b, static_cast<std::uint32_t>(sample_rate), 4);
    le(b, static_cast<std::uint32_t>(sample_rate) * 2, 4);
    le(b, 2, 2);
    le(b, 16, 2);
    b += "data";
    le(b, data, 4);
    b.append(data, '\0');
    write(relative, b);
}

}  // namespace engine::content_test
