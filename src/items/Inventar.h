#pragma once
// The inventory: a row of slots, each a sprite renderer in the day's inventory panel. An item is
// only its picture, so the slots are the whole state.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/reflect/registry.h"

class Inventar : public engine::Behaviour {
public:
    // Nine empty entries until the inventory button takes the panel's renderers.
    static std::vector<engine::Ref<engine::SpriteRenderer>> Slots;

    // Into the first empty slot; with every slot full the item is dropped.
    static void Add(const engine::Sprite* addedElement);
    // Empties every slot showing the sprite; the others keep their places.
    static void Remove(const engine::Sprite* keySprite);
    static bool IsNoEmpty();
    static bool FindKeyInInventar(const engine::Sprite* NeededKeySprite);

    static void describe(engine::ClassBuilder<Inventar>& c);
};
