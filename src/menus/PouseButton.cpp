#include "menus/PouseButton.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "rooms/room_links.h"

engine::ObjectRef PouseButton::Obj;
engine::Ref<engine::Animator> PouseButton::anim;

void PouseButton::describe(engine::ClassBuilder<PouseButton>& c) {
    c.class_field("Obj", &PouseButton::Obj);
    c.class_field("anim", &PouseButton::anim);
    RoomLinks& links = room_links();
    links.camera_ready.push_back([](engine::Object& camera) {
        engine::Object* button = camera.find_child("Canvas/PouseButton");
        Obj = button;
        anim = button ? engine::Ref<engine::Animator>(button->ref()) : nullptr;
    });
    links.buttons_sleep.push_back([](bool sleep) {
        if (anim) anim->set_bool("Sleep", sleep);
    });
    links.buttons_show.push_back([] {
        if (engine::Object* button = Obj.get()) button->set_active(true);
    });
}
