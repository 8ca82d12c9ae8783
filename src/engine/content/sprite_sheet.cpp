/*
 * Turns a sheet's JSON into a list of sprites plus tag lists that refer to them by name. read
 * works in an order that matters: frames first, since slices and tags address them by index, then
 * slices, which may replace a frame's pivot, then tags, and last the scale and image path shared
 * by the whole sheet. Reader supplies the checked field access, and a fault ends the read with a
 * ContentError, so no half-filled sheet is returned. check_frames_inside is a separate step
 * because it needs the image's real size, which read does not look up.
 */
#include "engine/content/sprite_sheet.h"

#include "engine/content/content_error.h"
#include "engine/content/content_file.h"
#include "engine/content/content_json.h"

namespace engine {

namespace {

using Ordered = nlohmann::ordered_json;

// Carries the file's shown name so that each message starts with it, followed by the place in the
// file.
struct Reader {
    std::string shown;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw ContentError(shown + ": " + where + ": " + what);
    }

    // The contains test has to precede j[key]: on a const JSON object, indexing a missing key is
    // undefined.
    int integer(const Ordered& j, const char* key, const std::string& where) const {
        int v = 0;
        if (!j.is_object() || !j.contains(key) || !content_int(j[key], v))
            fail(where, std::string("expected a whole number \"") + key + "\"");
        return v;
    }

    float number(const Ordered& j, const char* key, const std::string& where) const {
        float v = 0;
        if (!j.is_object() || !j.contains(key) || !content_number(j[key], v, kMaxContentCoordinate))
            fail(where, std::string("expected a number \"") + key + "\" from -1e5 to 1e5");
        return v;
    }

    // An absent flag means false, but a present one of another type is an error rather than a
    // silent false. j must already be known to be an object, as frame() checks first.
    bool flag(const Ordered& j, const char* key, const std::string& where) const {
        if (!j.contains(key)) return false;
        if (!j[key].is_boolean()) fail(where, std::string("\"") + key + "\": expected true or false");
        return j[key].get<bool>();
    }

    Sprite frame(const std::string& sheet, const std::string& name, const Ordered& entry,
                 const std::string& where) const {
        if (!entry.is_object()) fail(where, "expected a frame object");
        if (flag(entry, "rotated", where)) fail(where, "rotated frames are not supported");
        if (flag(entry, "trimmed", where)) fail(where, "trimmed frames are not supported");
        if (!entry.contains("frame")) fail(where, "missing \"frame\" {x, y, w, h}");
        const Ordered& r = entry["frame"];
        Sprite s;
        // Frame "walk" of sheet "hero" becomes "hero:walk", the name that tag lists hold as well.
        s.name = sheet + ":" + name;
        s.x = integer(r, "x", where + ": \"frame\"");
        s.y = integer(r, "y", where + ": \"frame\"");
        s.w = integer(r, "w", where + ": \"frame\"");
        s.h = integer(r, "h", where + ": \"frame\"");
        if (s.w <= 0 || s.h <= 0) fail(where, "frame has no area");
        if (s.x < 0 || s.y < 0) fail(where, "frame starts left of or above the image");
        if (entry.contains("duration")) {
            // The file gives milliseconds and the sprite holds seconds: 150 becomes 0.15. Without
            // the key, the sprite's default duration stands.
            const float ms = number(entry, "duration", where);
            if (ms < 0) fail(where, "\"duration\" must not be negative");
            s.duration = ms / 1000.0f;
        }
        // The default pivot is the frame's centre in pixels. Dividing by 2.0f keeps the half pixel
        // of odd sizes: a width of 15 gives 7.5.
        s.pivot_x = s.w / 2.0f;
        s.pivot_y = s.h / 2.0f;
        // A null pivot counts as absent. Otherwise fractions become pixels: (0.5, 1) on a 16 by 32
        // frame gives (8, 32), the middle of its bottom edge.
        if (entry.contains("pivot") && !entry["pivot"].is_null()) {
            // Normalised, y from the top.
            s.pivot_x = number(entry["pivot"], "x", where + ": \"pivot\"") * s.w;
            s.pivot_y = number(entry["pivot"], "y", where + ": \"pivot\"") * s.h;
        }
        return s;
    }
};

// Frame names in arrays are file names; drop an image extension so both forms name frames alike.
std::string frame_name_from_filename(std::string name) {
    // At most one extension is removed, so "a.ase.png" becomes "a.ase". The size test keeps a name
    // that is nothing but an extension from becoming empty.
    for (const char* ext : {".png", ".aseprite", ".ase"}) {
        std::string e = ext;
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
            name.resize(name.size() - e.size());
            break;
        }
    }
    return name;
}

}  // namespace

SpriteSheet SpriteSheet::read(const std::filesystem::path& file, const std::string& shown,
                              const std::filesystem::path& content_root) {
    // The ordered JSON type keeps object keys in file order. With a sorted one, the frame indexes
    // used by tags and slice keys would point at other frames.
    Ordered json = read_ordered_content_json(file, shown);
    Reader r{shown};
    check_keys(json, {"frames", "meta"}, shown);
    if (!json.contains("frames")) r.fail("top level", "missing \"frames\"");
    if (!json.contains("meta") || !json["meta"].is_object()) r.fail("top level", "missing \"meta\"");

    SpriteSheet sheet;
    sheet.name = file.stem().string();
    // Runs parallel to sheet.frames, index for index, but without the sheet prefix, because slices
    // name frames that way.
    std::vector<std::string> frame_names;
    const Ordered& frames = json["frames"];
    if (frames.is_object()) {
        for (const auto& [name, entry] : frames.items()) {
            sheet.frames.push_back(r.frame(sheet.name, name, entry, "frame \"" + name + "\""));
            frame_names.push_back(name);
        }
    } else if (frames.is_array()) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Ordered& entry = frames[i];
            std::string where = "frame " + std::to_string(i);
            if (!entry.is_object() || !entry.contains("filename") || !entry["filename"].is_string())
                r.fail(where, "missing \"filename\"");
            std::string name = frame_name_from_filename(entry["filename"].get<std::string>());
            sheet.frames.push_back(r.frame(sheet.name, name, entry, "frame \"" + name + "\""));
            frame_names.push_back(name);
        }
    } else {
        r.fail("\"frames\"", "expected an object of frames or a list of frames");
    }

    const Ordered& meta = json["meta"];
    if (!meta.contains("image") || !meta["image"].is_string()) r.fail("\"meta\"", "missing \"image\"");
    sheet.image = confined_path(content_root, file.parent_path(), meta["image"].get<std::string>(), shown,
                                "\"meta\": image");

    float ppu = 100;
    if (meta.contains("pixelsPerUnit")) ppu = r.number(meta, "pixelsPerUnit", "\"meta\"");
    // Zero and negative scales are refused here as well.
    if (ppu < 1e-3f) r.fail("\"meta\"", "\"pixelsPerUnit\" must be at least 0.001");

    if (meta.contains("slices")) {
        const Ordered& slices = meta["slices"];
        if (!slices.is_array()) r.fail("\"meta\": \"slices\"", "expected a list");
        for (const Ordered& slice : slices) {
            if (!slice.is_object() || !slice.contains("name") || !slice["name"].is_string()) continue;
            std::string name = slice["name"].get<std::string>();
            std::string where = "slice \"" + name + "\"";
            // A linear search by bare name; if two frames share a name, the slice applies to the
            // first.
            std::size_t index = 0;
            while (index < frame_names.size() && frame_names[index] != name) ++index;
            if (index == frame_names.size()) continue;  // slices not named like a frame mark other things
            // The list must not be empty, since its first key is taken as the fallback just below.
            if (!slice.contains("keys") || !slice["keys"].is_array() || slice["keys"].empty())
                r.fail(where, "missing \"keys\"");
            // The key of this frame, else the first.
            const Ordered* key = &slice["keys"][0];
            for (const Ordered& k : slice["keys"]) {
                if (!k.is_object()) r.fail(where, "expected keys {\"frame\": n, \"bounds\": {...}}");
                if (!k.contains("frame")) continue;
                int frame = 0;
                if (!content_int(k["frame"], frame)) r.fail(where, "\"frame\": expected a whole number");
                // There is no break, so all keys get checked and the last match wins. For the
                // frame at index 2 with keys for frames 0 and 2, the second is used; with keys for
                // 0 and 1 only, the first stays.
                if (frame == static_cast<int>(index)) key = &k;
            }
            // Without a pivot in the chosen key, the frame keeps the pivot that frame() gave it.
            if (!key->is_object() || !key->contains("pivot")) continue;
            if (!key->contains("bounds")) r.fail(where, "a key with \"pivot\" needs \"bounds\"");
            const Ordered& bounds = (*key)["bounds"];
            const Ordered& pivot = (*key)["pivot"];
            Sprite& s = sheet.frames[index];
            // Here the pivot is in pixels from the corner of the slice's bounds, not a fraction of
            // the frame, so the two are added: bounds x 4 and pivot x 3 give 7. The result
            // replaces the earlier pivot.
            s.pivot_x =
                r.number(bounds, "x", where + ": \"bounds\"") + r.number(pivot, "x", where + ": \"pivot\"");
            s.pivot_y =
                r.number(bounds, "y", where + ": \"bounds\"") + r.number(pivot, "y", where + ": \"pivot\"");
        }
    }

    if (meta.contains("frameTags")) {
        const Ordered& tags = meta["frameTags"];
        if (!tags.is_array()) r.fail("\"meta\": \"frameTags\"", "expected a list");
        for (const Ordered& tag : tags) {
            if (!tag.is_object() || !tag.contains("name") || !tag["name"].is_string())
                r.fail("\"meta\": \"frameTags\"", "a tag without \"name\"");
            std::string name = tag["name"].get<std::string>();
            std::string where = "frame tag \"" + name + "\"";
            int from = r.integer(tag, "from", where);
            int to = r.integer(tag, "to", where);
            // Together the three tests put both ends inside the frame list, which makes the
            // indexing below valid. A sheet with no frames refuses any tag.
            if (from < 0 || to < from || to >= static_cast<int>(sheet.frames.size()))
                r.fail(where,
                       "frames " + std::to_string(from) + " to " + std::to_string(to) + " out of range");
            // Both ends are included, so from 2 to 4 adds three names. A second tag of the same
            // name appends to the same list.
            auto& list = sheet.tags[sheet.name + ":" + name];
            for (int i = from; i <= to; ++i) list.push_back(sheet.frames[i].name);
        }
    }

    // Done last because the scale and image come from "meta", which is read after the frames were
    // built.
    for (Sprite& s : sheet.frames) {
        s.pixels_per_unit = ppu;
        s.image_path = sheet.image.string();
    }
    return sheet;
}

// Only the right and bottom edges need testing, as frame() has refused negative starts. Touching
// the edge is allowed: x 96 with w 32 fits a width of 128 but fails for 127. The message cuts the
// sheet name and colon off the sprite name, so it relies on name still being the one read() used.
void SpriteSheet::check_frames_inside(int width, int height, const std::string& shown) const {
    for (const Sprite& s : frames) {
        // 64-bit sums: x + w of two large ints must not wrap.
        if (std::int64_t(s.x) + s.w > width || std::int64_t(s.y) + s.h > height)
            throw ContentError(shown + ": frame \"" + s.name.substr(name.size() + 1) + "\": " +
                               std::to_string(s.w) + "x" + std::to_string(s.h) + " at " + std::to_string(s.x) +
                               "," + std::to_string(s.y) + " reaches past the image (" + std::to_string(width) +
                               "x" + std::to_string(height) + ")");
    }
}

}  // namespace engine
