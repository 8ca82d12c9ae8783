#include "items/items_classes.h"

#include "items/Key.h"

void register_items_classes() {
    engine::register_class<Key>("Key");
}
