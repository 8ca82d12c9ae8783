/*
 * Keeps the items as sprites in a static list of slots, where a renderer without a sprite is a
 * free place. Adding, removing and searching all scan that list, and describe passes the queries
 * and the removal to the room links.
 */
#include "items/Inventar.h"

#include "rooms/room_links.h"

std::vector<engine::Ref<engine::SpriteRenderer>> Inventar::Slots(9);

void Inventar::Add(const engine::Sprite* addedElement) {
    if (!addedElement) return;
    for (const auto& slot : Slots) {
        engine::SpriteRenderer* r = slot.get();
        // Entries without a renderer are skipped, so nothing can be stored until InventarButton
        // has filled Slots.
        if (r && !r->sprite) {
            r->sprite = addedElement;
            return;
        }
    }
}

void Inventar::Remove(const engine::Sprite* keySprite) {
    if (!keySprite) return;
    for (const auto& slot : Slots) {
        engine::SpriteRenderer* r = slot.get();
        if (r && r->sprite == keySprite) r->sprite = nullptr;
    }
}

bool Inventar::IsNoEmpty() {
    for (const auto& slot : Slots) {
        if (engine::SpriteRenderer* r = slot.get(); r && r->sprite) return true;
    }
    return false;
}

bool Inventar::FindKeyInInventar(const engine::Sprite* NeededKeySprite) {
    // A free slot holds a null sprite too, so without this test a null key would be found in it.
    if (!NeededKeySprite) return false;
    for (const auto& slot : Slots) {
        if (engine::SpriteRenderer* r = slot.get(); r && r->sprite == NeededKeySprite) return true;
    }
    return false;
}

void Inventar::describe(engine::ClassBuilder<Inventar>& c) {
    c.class_field("Slots", &Inventar::Slots);
    RoomLinks& links = room_links();
    links.inventory_not_empty = &Inventar::IsNoEmpty;
    links.inventory_holds = &Inventar::FindKeyInInventar;
    links.inventory_remove = &Inventar::Remove;
}
