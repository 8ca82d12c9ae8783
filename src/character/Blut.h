#pragma once
// A blood mark that removes itself once its animation has faded it.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class Blut : public engine::Behaviour {
public:
    void Destroy();

    static void describe(engine::ClassBuilder<Blut>& c);
};
