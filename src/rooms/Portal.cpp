#include "rooms/Portal.h"

bool Portal::isTransition = false;

void Portal::describe(engine::ClassBuilder<Portal>& c) {
    c.class_field("isTransition", &Portal::isTransition);
}
