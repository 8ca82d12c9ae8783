#pragma once
// A content folder written from strings into a fresh temporary directory, removed afterwards.
#include <filesystem>
#include <map>
#include <string>

namespace engine::content_test {

class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // The content folder itself ("<temp>/content").
    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to `relative` inside the folder, making folders on the way.
    void write(const std::string& relative, const std::string& text) const;
    void write_all(const std::map<std::string, std::string>& files) const;
    void remove(const std::string& relative) const;
    // A mono 16-bit PCM WAV file of `frames` silent frames.
    void write_wav(const std::string& relative, int sample_rate, int frames) const;

private:
    std::filesystem::path root_;
    std::filesystem::path path_;
};

}  // namespace engine::content_test
