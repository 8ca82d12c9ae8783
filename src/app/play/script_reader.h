#pragma once
// Reads play scripts: one step per line, '#' starts a comment, words may be quoted with "..." and a
// set is one word in braces ({a, b}). `include FILE` is replaced by the steps of FILE, read relative
// to the including script.
#include <filesystem>
#include <string>

#include "app/play/script.h"

namespace mindrooms {

ParsedScript parse_play_script(const std::string& text, const std::string& file_name);
ParsedScript load_play_script(const std::filesystem::path& file);

}  // namespace mindrooms
