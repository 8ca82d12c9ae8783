#pragma once
// A floor tile: a tap walks the character onto it; its trigger area settles the character on its centre.
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Platform : public engine::Behaviour {
public:
    // Content: the footstep sounds of this tile.
    const engine::SoundClip* Step_1 = nullptr;
    const engine::SoundClip* Step_2 = nullptr;
    const engine::SoundClip* Step_3 = nullptr;
    const engine::SoundClip* Step_4 = nullptr;

    // The last tile the character stepped on (the blood marks lie on it).
    static engine::ObjectRef LetztePlatform;

    // On release, not press: a finger held on the floor may become a long press, which walks nowhere.
    void on_release() override { Event(); }
    void on_trigger_enter(const engine::Contact& col) override;

    void Event();
    void CheckNewPurpose();
    static void CheckNewPurpose(engine::Vec2 PlatformPos);
    void CreateFalleSound(int index);

    static void describe(engine::ClassBuilder<Platform>& c);
};
