#include "menus/PouseButton.h"

engine::ObjectRef PouseButton::Obj;
engine::Ref<engine::Animator> PouseButton::anim;

void PouseButton::describe(engine::ClassBuilder<PouseButton>& c) {
    c.class_field("Obj", &PouseButton::Obj);
    c.class_field("anim", &PouseButton::anim);
}
