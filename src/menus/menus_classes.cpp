#include "menus/menus_classes.h"

#include "menus/PouseButton.h"

void register_menus_classes() {
    engine::register_class<PouseButton>("PouseButton");
}
