#pragma once
// settings.json of a content folder: sorting layers, logical size, camera defaults, font, scene file.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/draw/view_mapping.h"

namespace engine {

struct ContentSettings {
    std::vector<std::string> sorting_layers{"Default"};  // back to front
    // Layers that sort by depth along an axis other than plain z ("sort_axis": {"Default": [0, 1, 1]}).
    std::map<std::string, Vec3> sort_axes;
    PixelSize logical_size{1280, 720};
    CameraView camera;
    // Empty: the drawing device's own default, the first system font it finds (DejaVu Sans on a
    // desktop, Roboto on a phone). A relative path is inside the content folder.
    std::string font;
    FontId font_id = default_font;  // set when a render device loaded the font
    std::string scene_file = "scene.json";

    // Defaults when the file is missing; a ContentError naming `shown` when it is broken.
    static ContentSettings read(const std::filesystem::path& file, const std::string& shown);
};

}  // namespace engine
