/*
 * Puts the sprite last stored in the shared ActiveKeySprite on the flash's first child at
 * creation, and removes the flash when its "Destroy" event is raised.
 */
#include "items/GetFlash.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"

const engine::Sprite* GetFlash::ActiveKeySprite = nullptr;

void GetFlash::on_created() {
    engine::Object* first = object().child(0);
    if (auto* r = first ? first->get_component<engine::SpriteRenderer>() : nullptr) r->sprite = ActiveKeySprite;
}

void GetFlash::Destroy() {
    engine::destroy(&object());
}

void GetFlash::describe(engine::ClassBuilder<GetFlash>& c) {
    c.class_field("ActiveKeySprite", &GetFlash::ActiveKeySprite);
    c.event("Destroy", &GetFlash::Destroy);
}
