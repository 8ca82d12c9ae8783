/*
 * Registers five hazard behaviours, each under a string equal to its C++ class name; renaming a
 * class does not change the registered string.
 */
#include "hazards/hazards_classes.h"

#include "hazards/BarierStone.h"
#include "hazards/Brennnessel.h"
#include "hazards/ButtonPlatform.h"
#include "hazards/Falle.h"
#include "hazards/InvisibleFalle.h"

void register_hazards_classes() {
    engine::register_class<Falle>("Falle");
    engine::register_class<InvisibleFalle>("InvisibleFalle");
    engine::register_class<BarierStone>("BarierStone");
    engine::register_class<ButtonPlatform>("ButtonPlatform");
    engine::register_class<Brennnessel>("Brennnessel");
}
