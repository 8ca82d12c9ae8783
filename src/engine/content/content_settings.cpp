/*
 * Reads the settings file of a content folder into a ContentSettings, starting from the defaults
 * and replacing only what the file gives. Each key is validated as it is read, and a bad value
 * ends the read with a ContentError naming the file and the key. Layers come first because the
 * sort axes are checked against them.
 */
#include "engine/content/content_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content_error.h"
#include "engine/content/content_json.h"

namespace engine {

ContentSettings ContentSettings::read(const std::filesystem::path& file, const std::string& shown) {
    ContentSettings s;
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // goes on to the reader instead of quietly giving the defaults.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return s;
    Json json = read_content_json(file, shown);
    check_keys(json, {"sorting_layers", "sort_axis", "logical_size", "camera", "font", "scene"}, shown);
    // Always throws, so the code after each call can rely on the value having passed its test.
    auto fail = [&](const std::string& key, const std::string& what) {
        throw ContentError(shown + ": key \"" + key + "\": " + what);
    };
    if (json.contains("sorting_layers")) {
        const Json& layers = json["sorting_layers"];
        if (!layers.is_array() || layers.empty()) fail("sorting_layers", "expected a list of layer names");
        // The file's list replaces the built-in {"Default"} instead of adding to it, which is why
        // "Default" has to be listed again. The order is kept and is the drawing order.
        s.sorting_layers.clear();
        for (const Json& l : layers) {
            if (!l.is_string()) fail("sorting_layers", "expected a list of layer names");
            std::string name = l.get<std::string>();
            if (std::find(s.sorting_layers.begin(), s.sorting_layers.end(), name) != s.sorting_layers.end())
                fail("sorting_layers", "layer \"" + name + "\" is listed twice");
            s.sorting_layers.push_back(name);
        }
        if (std::find(s.sorting_layers.begin(), s.sorting_layers.end(), "Default") == s.sorting_layers.end())
            fail("sorting_layers", "the list needs the layer \"Default\"");
    }
    if (json.contains("sort_axis")) {
        const Json& axes = json["sort_axis"];
        if (!axes.is_object()) fail("sort_axis", "expected {\"layer\": [x, y, z], ...}");
        for (const auto& [name, axis] : axes.items()) {
            // Without a "sorting_layers" key the list is still {"Default"}, so that is then the
            // one name accepted here.
            if (std::find(s.sorting_layers.begin(), s.sorting_layers.end(), name) == s.sorting_layers.end())
                fail("sort_axis", "no sorting layer \"" + name + "\" in \"sorting_layers\"");
            // Shape and element types are settled first, so the next line indexes the array only
            // when it holds three numbers. [0, 1, 1] passes; [0, 1] and [0, 0, 0] both end in the
            // error below.
            const bool numbers = axis.is_array() && axis.size() == 3 &&
                                 std::all_of(axis.begin(), axis.end(), [](const Json& v) { return v.is_number(); });
            const Vec3 v = numbers ? Vec3{axis[0].get<float>(), axis[1].get<float>(), axis[2].get<float>()} : Vec3{};
            // Being a JSON number is not enough, as a huge one may not fit a float. An axis of all
            // zeros has no direction to sort along.
            if (!numbers || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) ||
                (v.x == 0 && v.y == 0 && v.z == 0))
                fail("sort_axis", "layer \"" + name + "\": expected an axis [x, y, z] of finite numbers, not all 0");
            s.sort_axes[name] = v;
        }
    }
    if (json.contains("logical_size")) {
        const Json& size = json["logical_size"];
        int w = 0, h = 0;
        // The order of the tests matters: the array and its length are checked before either
        // element is read. [1920, 1080] passes, while [0, 720] and [20000, 720] are refused.
        if (!size.is_array() || size.size() != 2 || !content_int(size[0], w) || !content_int(size[1], h) ||
            w <= 0 || h <= 0 || w > 16384 || h > 16384)
            fail("logical_size", "expected [width, height] in pixels (1 to 16384)");
        s.logical_size = {w, h};
    }
    if (json.contains("camera")) {
        const Json& camera = json["camera"];
        // The longer context makes an unknown key inside the camera object report both the file
        // and "camera". Camera keys left out keep their CameraView defaults.
        check_keys(camera, {"center", "ortho_size", "background"}, shown + ": key \"camera\"");
        if (camera.contains("center")) {
            const Json& c = camera["center"];
            float x = 0, y = 0;
            if (!c.is_array() || c.size() != 2 || !content_number(c[0], x, kMaxContentCoordinate) ||
                !content_number(c[1], y, kMaxContentCoordinate))
                fail("camera", "\"center\": expected [x, y] from -1e5 to 1e5");
            s.camera.center = {x, y};
        }
        if (camera.contains("ortho_size")) {
            float size = 0;
            // The lower bound also shuts out zero and negative sizes, which the coordinate limit
            // alone would let through.
            if (!content_number(camera["ortho_size"], size, kMaxContentCoordinate) || size < 1e-3f)
                fail("camera", "\"ortho_size\": expected a number from 0.001 to 1e5");
            s.camera.ortho_size = size;
        }
        if (camera.contains("background") && !parse_color(camera["background"], s.camera.background))
            fail("camera", "\"background\": expected a colour");
    }
    if (json.contains("font")) {
        if (!json["font"].is_string() || json["font"].get<std::string>().empty())
            fail("font", "expected a font file name");
        std::filesystem::path font = json["font"].get<std::string>();
        // A relative font stays inside the content folder.
        for (const auto& part : font) {
            if (part == "..") fail("font", "a relative font path may not leave the content folder");
        }
        // A relative name is joined to the folder of the settings file, so the stored path does
        // not depend on that folder being the working directory. An absolute path is kept as it
        // is.
        s.font = (font.is_absolute() ? font : file.parent_path() / font).string();
    }
    if (json.contains("scene")) {
        if (!json["scene"].is_string() || json["scene"].get<std::string>().empty())
            fail("scene", "expected a file name");
        s.scene_file = json["scene"].get<std::string>();
        // ContentLoader joins this name to the content folder, so both kinds of slash are refused
        // on every platform. "." and ".." contain no slash and need tests of their own.
        if (s.scene_file.find_first_of("/\\") != std::string::npos || s.scene_file == "." ||
            s.scene_file == "..")
            fail("scene", "expected a plain file name in the content folder");
    }
    return s;
}

}  // namespace engine
