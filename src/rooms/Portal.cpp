#include "rooms/Portal.h"

bool Portal::isTransition = false;

bool Portal::CheckOpportunityCogiTran() {
    return true;
}

void Portal::StartCogiTran() {}

void Portal::describe(engine::ClassBuilder<Portal>& c) {
    c.class_field("isTransition", &Portal::isTransition);
}
