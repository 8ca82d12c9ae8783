/*
 * Opens the inventory panel and supplies Inventar with the panel's slot renderers. Starting finds
 * the animators and refills the slots; a press holds the character and sets the "Down" and "Sleep"
 * flags, which InventarExit clears again. The character is released only by the "ToNormal" event.
 */
#include "items/InventarButton.h"

#include "dialogue/dialogue_links.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "items/Inventar.h"
#include "rooms/room_links.h"
#include "world/Character.h"
#include "world/Map.h"

engine::ObjectRef InventarButton::Obj;
engine::Ref<engine::Animator> InventarButton::anim;
engine::Ref<engine::Animator> InventarButton::pouseAnim;

namespace {

// Walks depth first, taking an object's own renderers before those of its children. This order
// decides which slot Inventar::Add fills first, so rearranging the objects under "Slots"
// rearranges the inventory.
void collect_renderers(engine::Object* o, std::vector<engine::Ref<engine::SpriteRenderer>>& out) {
    for (engine::SpriteRenderer* r : o->get_components<engine::SpriteRenderer>()) out.emplace_back(r);
    for (engine::Object* child : o->children()) collect_renderers(child, out);
}

}  // namespace

void InventarButton::on_start() {
    engine::Object& self = object();
    anim = engine::Ref<engine::Animator>(self.ref());
    engine::Object* parent = self.parent();
    engine::Object* pause = parent ? parent->find_child("PouseButton") : nullptr;
    pouseAnim = pause ? engine::Ref<engine::Animator>(pause->ref()) : nullptr;
    // The closed panel may be hidden, so its slots are taken whether shown or not.
    Inventar::Slots.clear();
    // Slots is static and may still hold the renderers of an earlier button, hence the clearing
    // first. If the path is not found the list stays empty and Inventar::Add stores nothing.
    if (engine::Object* slots = self.find_child("InventarPanel/Slots")) collect_renderers(slots, Inventar::Slots);
}

void InventarButton::on_press() {
    Map::ClearWay();
    Character::isActive = false;
    if (ButtonSoundObj) engine::instantiate(ButtonSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    if (anim) anim->set_bool("Down", true);
    if (pouseAnim) pouseAnim->set_bool("Sleep", true);
}

void InventarButton::ToNormal() {
    Character::isActive = true;
}

void InventarButton::describe(engine::ClassBuilder<InventarButton>& c) {
    c.field("ButtonSoundObj", &InventarButton::ButtonSoundObj);
    c.class_field("Obj", &InventarButton::Obj);
    c.class_field("anim", &InventarButton::anim);
    c.class_field("pouseAnim", &InventarButton::pouseAnim);
    c.event("ToNormal", &InventarButton::ToNormal);
    // The button hides its menu while a dialogue runs.
    dialogue_links().inventory_say = [](bool say) {
        // The link belongs to no single button, so it works on the statics and does nothing while
        // either is empty.
        if (InventarButton::Obj && InventarButton::anim) InventarButton::anim->set_bool("isSay", say);
    };
    add_canvas_button("Canvas/InventarButton", InventarButton::Obj, InventarButton::anim);
}
