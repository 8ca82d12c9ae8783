#include "fight/fight_classes.h"

#include "fight/HerzPanel.h"

void register_fight_classes() {
    engine::register_class<HerzPanel>("HerzPanel");
}
