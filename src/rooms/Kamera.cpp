#include "rooms/Kamera.h"

bool Kamera::isTransition = false;

void Kamera::describe(engine::ClassBuilder<Kamera>& c) {
    c.class_field("isTransition", &Kamera::isTransition);
}
