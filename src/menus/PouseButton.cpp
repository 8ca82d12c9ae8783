#include "menus/PouseButton.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/reflect/registry.h"
#include "rooms/room_links.h"
#include "world/Character.h"

engine::ObjectRef PouseButton::Obj;
engine::Ref<engine::Animator> PouseButton::anim;
engine::Ref<engine::Animator> PouseButton::inventarAnim;
bool PouseButton::activeBeforePause = true;

void PouseButton::on_start() {
    engine::Object& self = object();
    anim = self.get_component<engine::Animator>();
    engine::Object* parent = self.parent();
    engine::Object* inventory = parent ? parent->find_child("InventarButton") : nullptr;
    inventarAnim = inventory ? inventory->get_component<engine::Animator>() : nullptr;
}

void PouseButton::on_frame() {
    // A clip of the day may give control back in the very frame of the pause (its step was already
    // under way): the pause keeps it, and its resume hands it over.
    if (!paused() || !Character::isActive) return;
    activeBeforePause = true;
    Character::isActive = false;
    if (inventarAnim) inventarAnim->set_bool("Sleep", true);
}

void PouseButton::on_press() {
    Event();
}

void PouseButton::Event() {
    if (paused()) return;
    engine::time::set_scale(0);
    activeBeforePause = Character::isActive;
    Character::isActive = false;
    if (ButtonSoundObj) engine::instantiate(ButtonSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    if (anim) anim->set_bool("Down", true);
    if (inventarAnim) inventarAnim->set_bool("Sleep", true);
}

void PouseButton::ToNormal() {
    engine::time::set_scale(1);
    Character::isActive = activeBeforePause;
    activeBeforePause = true;
}

void PouseButton::NewGame() {
    engine::time::set_scale(1);
    // A new game starts from a clean slate, as a new run of the program would.
    engine::registry().reset_class_fields();
    engine::scene().request_reload();
}

bool PouseButton::paused() {
    return anim && anim->get_bool("Down");
}

void PouseButton::describe(engine::ClassBuilder<PouseButton>& c) {
    c.field("ButtonSoundObj", &PouseButton::ButtonSoundObj);
    c.class_field("Obj", &PouseButton::Obj);
    c.class_field("anim", &PouseButton::anim);
    c.class_field("inventarAnim", &PouseButton::inventarAnim);
    c.class_field("activeBeforePause", &PouseButton::activeBeforePause);
    c.event("ToNormal", &PouseButton::ToNormal);
    c.event("NewGame", &PouseButton::NewGame);
    add_canvas_button("Canvas/PouseButton", PouseButton::Obj, PouseButton::anim);
}
