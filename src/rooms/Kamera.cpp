#include "rooms/Kamera.h"

bool Kamera::isTransition = false;
engine::Ref<engine::Animator> Kamera::anim;

void Kamera::describe(engine::ClassBuilder<Kamera>& c) {
    c.class_field("isTransition", &Kamera::isTransition);
    c.class_field("anim", &Kamera::anim);
}
