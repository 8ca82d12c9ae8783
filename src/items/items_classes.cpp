/*
 * Registers six item behaviours under strings equal to their C++ class names; what each exposes to
 * content is set out in its own describe.
 */
#include "items/items_classes.h"

#include "items/Box.h"
#include "items/GetFlash.h"
#include "items/Inventar.h"
#include "items/InventarButton.h"
#include "items/InventarExit.h"
#include "items/Key.h"

void register_items_classes() {
    engine::register_class<Inventar>("Inventar");
    engine::register_class<InventarButton>("InventarButton");
    engine::register_class<InventarExit>("InventarExit");
    engine::register_class<Key>("Key");
    engine::register_class<Box>("Box");
    engine::register_class<GetFlash>("GetFlash");
}
