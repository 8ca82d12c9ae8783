#include "world/world_classes.h"

#include "world/Character.h"
#include "world/Map.h"

void register_world_classes() {
    engine::register_class<Character>("Character");
    engine::register_class<Map>("Map");
}
