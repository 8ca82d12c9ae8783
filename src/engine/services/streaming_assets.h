#pragma once
// Whole text files of the streaming-assets folder (the dialogue files), read by a location relative to
// that folder. A location may never reach outside the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A read started by location. Reading happens at once, so `done` is already true when the request is
// returned; callers that wait for it still work unchanged.
struct TextRequest {
    std::string location;
    bool done = false;
    // False when the location was refused or the file could not be read; `text` is empty then.
    bool ok = false;
    std::string text;
};

class StreamingAssets {
public:
    // Set by the app: the content folder + "/StreamingAssets".
    static void set_root(const std::filesystem::path& root);
    static const std::filesystem::path& root();

    // The whole file as UTF-8 with a leading byte order mark removed, or nothing (with a warning) when
    // the location is not a plain relative path of forward-slash separated names, when what it opens
    // lies outside the folder (through a link, or a hard link to a file elsewhere), or when the file is
    // missing or unreadable.
    static std::optional<std::string> read_text(std::string_view location);
    static TextRequest request_text(std::string_view location);

};

}  // namespace engine
