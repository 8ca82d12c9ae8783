#pragma once
// What the world asks of the subsystems built on it. The world must not know them, so each fills
// its own entries when its classes are registered, and the arrows between the libraries keep
// pointing back at the world. An entry nobody filled answers as a game without that subsystem
// would: no sprite, no transition, nothing to tell.
#include <functional>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/object.h"
#include "engine/core/object_ref.h"

struct WorldLinks {
    // Character presentation: the sprite object of the character initialised last, its standing
    // poses (the sleep frames facing up or down), and the set-up of a components object.
    std::function<engine::Object*()> sprite;
    std::function<const std::vector<const engine::Sprite*>&(bool up)> standing_poses;
    std::function<void(engine::Object& components)> init_components;

    // Rooms: whether a room change or a portal passage is under way (each kind adds its check);
    // the sound object of a platform's trap for a trap-sound event.
    std::vector<std::function<bool()>> transition_checks;
    std::function<engine::ObjectRef(engine::Object& trap, int index)> trap_sound;

    // Told after the character's hit points drop, after it dies, while a grid build has gathered
    // its tiles, and when a move marker is made.
    std::vector<std::function<void()>> damaged;
    std::vector<std::function<void()>> died;
    std::vector<std::function<void()>> tiles_gathered;
    std::vector<std::function<void(engine::Object& marker)>> marker_created;

    // Dialogue: whether the object's talker has something to say (its branch is not "Ignore"), so a
    // tap on a looker that also talks is left to the talker.
    std::function<bool(engine::Object& object)> wants_to_talk;

    bool transition_under_way() const;
    engine::Object* sprite_object() const { return sprite ? sprite() : nullptr; }
};

// Registration data, like the class registry: kept across scenes and resets.
WorldLinks& world_links();

// Runs every callback of a list.
template <class F, class... A>
void notify(const std::vector<F>& list, A&... args) {
    for (const F& f : list) f(args...);
}
