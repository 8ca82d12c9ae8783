#pragma once
// Loaded content that fields refer to: sprites (regions of sprite-sheet images) and sound clips.
#include <map>
#include <memory>
#include <string>

namespace engine {

using TextureId = int;

struct Sprite {
    std::string name;        // "sheet:frame"
    std::string image_path;  // the sheet's image file
    TextureId texture = -1;  // set when a render device loads the image
    int x = 0, y = 0, w = 0, h = 0;
    float pivot_x = 0, pivot_y = 0;  // pixels from the frame's top-left
    float pixels_per_unit = 100;
    float duration = 0.1f;  // seconds, from the sheet
};

struct SoundClip {
    std::string name;  // file stem
    std::string path;
    float duration = 0;
    int device_clip = -1;  // id in the audio device
};

// Everything loaded from a content folder that is shared, not copied, by objects.
class Assets {
public:
    const Sprite* sprite(const std::string& name) const;
    const SoundClip* sound(const std::string& name) const;
    Sprite& add_sprite(Sprite sprite);
    SoundClip& add_sound(SoundClip clip);
    const std::map<std::string, std::unique_ptr<Sprite>>& sprites() const { return sprites_; }
    const std::map<std::string, std::unique_ptr<SoundClip>>& sounds() const { return sounds_; }
    void clear();

private:
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<SoundClip>> sounds_;
};

Assets& assets();

}  // namespace engine
