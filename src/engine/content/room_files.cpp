/*
 * Adds the room files a day lists to that day's object tree, and afterwards finds room files that
 * no day listed. attach registers a handler that reads each listed room while the day file is
 * built, records it in named_ and has the builder build it under the day's root. check_all_named
 * compares the folders on disk with named_ and read_, so it must run after all day files are built
 * and all note_read calls are made; earlier, it would report rooms that are merely not reached
 * yet.
 */
#include "engine/content/room_files.h"

#include <algorithm>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/content_json.h"
#include "engine/core/object.h"

namespace engine {

namespace {

// Room and day names become file names: a name may not reach outside its folder.
bool plain_file_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Directory iteration has no defined order; sorting makes the same bad file the first one reported
// on every run. A missing folder gives an empty list, so content without rooms passes the check.
std::vector<std::filesystem::path> sorted_entries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::string RoomFiles::shown(const std::filesystem::path& relative) const {
    return (dir_ / relative).generic_string();
}

// The handler keeps this object and the builder by reference, so both must still exist when the
// builder runs it; the day name is copied.
void RoomFiles::attach(ObjectBuilder& builder, const std::string& day) {
    builder.handle_key("rooms", [this, &builder, day](const Json& value, Object* object) {
        if (object->parent()) builder.fail("rooms belong on the day's root object");
        if (!value.is_array()) builder.fail("expected a list of room names");
        std::set<std::string> seen;
        for (const Json& entry : value) {
            if (!entry.is_string()) builder.fail("expected a room name, found " + entry.dump());
            std::string name = entry.get<std::string>();
            if (!plain_file_name(name)) builder.fail("\"" + name + "\" is not a room name");
            if (!seen.insert(name).second) builder.fail("room \"" + name + "\" is listed twice");
            std::filesystem::path relative = std::filesystem::path("rooms") / day / (name + ".json");
            std::error_code ec;
            // The error_code overload turns a failed lookup into "no file" instead of a filesystem
            // exception.
            if (!std::filesystem::is_regular_file(dir_ / relative, ec))
                builder.fail("room \"" + name + "\": no file " + shown(relative));
            Json room = read_content_json(dir_ / relative, shown(relative));
            // Faults inside the room file are thrown directly under that file's name, while
            // builder.fail reports at the day's "rooms" key.
            if (!room.is_object())
                throw ContentError(shown(relative) + ": expected an object node {\"name\": ...}");
            // The file names the room; a different name inside would leave the day's list pointing nowhere.
            if (!room.contains("name")) {
                room["name"] = name;
            } else if (room["name"] != name) {
                throw ContentError(shown(relative) + ": key \"name\": " + room["name"].dump() +
                                   " differs from the file name \"" + name + "\"");
            }
            // Stored relative to dir_, in the same rooms/day/file form that check_all_named builds
            // for its lookup.
            named_.insert(relative);
            builder.build_in_file(room, object, shown(relative));
        }
    });
}

void RoomFiles::check_all_named() const {
    for (const auto& folder : sorted_entries(dir_ / "rooms")) {
        std::filesystem::path day = folder.filename();
        if (!std::filesystem::is_directory(folder)) continue;
        std::error_code ec;
        // Appending, unlike replacing an extension, keeps dots in a folder name: "a.b" looks for
        // "a.b.json", not "a.json".
        if (!std::filesystem::is_regular_file(dir_ / "days" / day.string().append(".json"), ec))
            throw ContentError(shown(std::filesystem::path("rooms") / day) + ": no day file " +
                               shown(std::filesystem::path("days") / day.string().append(".json")) +
                               " for this folder of rooms");
        for (const auto& file : sorted_entries(folder)) {
            if (file.extension() != ".json") continue;
            std::filesystem::path relative = std::filesystem::path("rooms") / day / file.filename();
            // The two sets hold different forms: named_ is relative to dir_, while read_ holds
            // normalised paths as passed to note_read, which therefore match only if they start
            // with the same dir_.
            if (!named_.count(relative) && !read_.count((dir_ / relative).lexically_normal()))
                throw ContentError(shown(relative) + ": room \"" + file.stem().string() +
                                   "\" is not in the \"rooms\" list of " +
                                   shown(std::filesystem::path("days") / day.string().append(".json")));
        }
    }
}

}  // namespace engine
