#pragma once
// A sprite sheet as sprite tools export it (JSON hash or JSON array of frames): frame rectangles,
// durations, tags and pivots, read into sprites named "<sheet>:<frame>".
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content/assets.h"

namespace engine {

class SpriteSheet {
public:
    // Reads `file`; the sheet's name is the file stem. `shown` names the file in errors. Throws a
    // ContentError for a malformed sheet, rotated or trimmed frames, or a missing image file or one
    // that lies outside `content_root`.
    static SpriteSheet read(const std::filesystem::path& file, const std::string& shown,
                            const std::filesystem::path& content_root);
    // Throws a ContentError when a frame reaches past an image of `width` x `height` pixels.
    void check_frames_inside(int width, int height, const std::string& shown) const;

    std::string name;
    std::filesystem::path image;  // next to the sheet file
    std::vector<Sprite> frames;   // in file order; texture not set
    // "<sheet>:<tag>" → the sprite names of that tag's frames, in order.
    std::map<std::string, std::vector<std::string>> tags;
};

}  // namespace engine
