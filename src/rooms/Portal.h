#pragma once
// A passage into a thought space.
#include "engine/behaviour.h"
#include "engine/registry.h"

class Portal : public engine::Behaviour {
public:
    // A thought-space passage is under way.
    static bool isTransition;

    bool CheckOpportunityCogiTran();
    void StartCogiTran();

    static void describe(engine::ClassBuilder<Portal>& c);
};
