#pragma once
// A day's rooms live in files of their own, rooms/<Day>/<Room>.json, named in order by the day file's
// "rooms" list and built as the last children of the day's root.
#include <filesystem>
#include <set>
#include <string>

#include "engine/content/object_builder.h"

namespace engine {

class RoomFiles {
public:
    explicit RoomFiles(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // Lets `builder`, building the day file of the day `day`, read the "rooms" key of the day's root.
    void attach(ObjectBuilder& builder, const std::string& day);
    // A file read as part of a room (a Tiled map in JSON, say), so the check below takes it for no room.
    void note_read(const std::filesystem::path& file) { read_.insert(file.lexically_normal()); }
    // A room file that no day names, or a room folder with no day file, is an error: it would never load.
    void check_all_named() const;

private:
    std::string shown(const std::filesystem::path& relative) const;

    std::filesystem::path dir_;
    std::set<std::filesystem::path> named_;
    std::set<std::filesystem::path> read_;
};

}  // namespace engine
