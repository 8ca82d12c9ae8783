#include "menus/PouseButton.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "rooms/room_links.h"

engine::ObjectRef PouseButton::Obj;
engine::Ref<engine::Animator> PouseButton::anim;

void PouseButton::describe(engine::ClassBuilder<PouseButton>& c) {
    c.class_field("Obj", &PouseButton::Obj);
    c.class_field("anim", &PouseButton::anim);
    add_canvas_button("Canvas/PouseButton", PouseButton::Obj, PouseButton::anim);
}
