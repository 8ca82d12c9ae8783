#pragma once
// Reading files of a content folder: only regular files, never a FIFO or device that would block or
// stream forever, and paths that stay inside the folder.
#include <filesystem>
#include <string>

namespace engine {

// The whole file. Throws a ContentError naming `shown` when it is missing, not a regular file (a FIFO,
// a device, a folder, a link loop), too large, or unreadable.
std::string read_content_file(const std::filesystem::path& file, const std::string& shown);

// Empty when `file` is a regular file (after following links), else why not ("is a FIFO", ...).
std::string regular_file_fault(const std::filesystem::path& file);

// `relative`, read from the content file `shown`, as a path under `folder` (the folder the file lies
// in), refused with a ContentError when it is absolute, climbs out with "..", or reaches through a
// link to somewhere outside `root` (the content folder).
std::filesystem::path confined_path(const std::filesystem::path& root, const std::filesystem::path& folder,
                                    const std::string& relative, const std::string& shown,
                                    const std::string& where);

}  // namespace engine
