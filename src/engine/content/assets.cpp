/*
 * Finds shared sprites and sounds by name in maps that own them, with null for an unknown name.
 */
#include "engine/content/assets.h"

namespace engine {

const Sprite* Assets::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

const SoundClip* Assets::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second.get();
}

// Adding a name again destroys the earlier sprite and leaves pointers to it dangling; adding other
// names does not move it.
Sprite& Assets::add_sprite(Sprite sprite) {
    auto& slot = sprites_[sprite.name];
    slot = std::make_unique<Sprite>(std::move(sprite));
    return *slot;
}

SoundClip& Assets::add_sound(SoundClip clip) {
    auto& slot = sounds_[clip.name];
    slot = std::make_unique<SoundClip>(std::move(clip));
    return *slot;
}

// Pointers handed out earlier must not be used after this.
void Assets::clear() {
    sprites_.clear();
    sounds_.clear();
}

Assets& assets() {
    static Assets all;
    return all;
}

}  // namespace engine
