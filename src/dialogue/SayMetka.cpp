#include "dialogue/SayMetka.h"

void SayMetka::ActivateAll() {}

void SayMetka::describe(engine::ClassBuilder<SayMetka>&) {}
