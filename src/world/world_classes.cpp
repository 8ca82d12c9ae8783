#include "world/world_classes.h"

#include "world/Character.h"

void register_world_classes() {
    engine::register_class<Character>("Character");
}
