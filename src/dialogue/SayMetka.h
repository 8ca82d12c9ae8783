#pragma once
// A speech marker over a talker.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class SayMetka : public engine::Behaviour {
public:
    // Shows every speech marker again.
    static void ActivateAll();

    static void describe(engine::ClassBuilder<SayMetka>& c);
};
