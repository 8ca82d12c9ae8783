#include "rooms/Space.h"

engine::Ref<Space> Space::ActiveSpace;

void Space::describe(engine::ClassBuilder<Space>& c) {
    c.field("FonColor", &Space::FonColor);
    c.class_field("ActiveSpace", &Space::ActiveSpace);
}
