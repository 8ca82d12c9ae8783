#pragma once
// Reading content JSON files with errors that name the file, line and column.
#include <filesystem>
#include <string>

#include "engine/reflect/field_codec.h"

namespace engine {

[[noreturn]] void throw_content_error(const std::string& message);

// `shown` is the file name used in messages (the content folder as given, then the file's place in it).
Json read_content_json(const std::filesystem::path& file, const std::string& shown);
// The same keeping the key order of objects (sprite sheets count frames in file order).
nlohmann::ordered_json read_ordered_content_json(const std::filesystem::path& file, const std::string& shown);

// Throws a ContentError naming `shown` when `json` is not an object or has a key outside `allowed`.
template <class J>
void check_keys(const J& json, std::initializer_list<const char*> allowed, const std::string& where);

template <class J>
void check_keys(const J& json, std::initializer_list<const char*> allowed, const std::string& where) {
    if (!json.is_object()) throw_content_error(where + ": expected a JSON object");
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) throw_content_error(where + ": unknown key \"" + key + "\"");
    }
}

}  // namespace engine
