#pragma once
// A blood mark that removes itself once its animation has faded it.
#include "engine/behaviour.h"
#include "engine/registry.h"

class Blut : public engine::Behaviour {
public:
    void Destroy();

    static void describe(engine::ClassBuilder<Blut>& c);
};
