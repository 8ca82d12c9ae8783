#include "dialogue/dialogue_classes.h"

#include "dialogue/SayMetka.h"
#include "dialogue/Talker.h"

void register_dialogue_classes() {
    engine::register_class<SayMetka>("SayMetka");
    engine::register_class<Talker>("Talker");
}
