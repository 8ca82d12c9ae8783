#include "dialogue/dialogue_classes.h"

#include "dialogue/SayMetka.h"

void register_dialogue_classes() {
    engine::register_class<SayMetka>("SayMetka");
}
