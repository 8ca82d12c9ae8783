#pragma once
// A passage into a thought space.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class Portal : public engine::Behaviour {
public:
    // A thought-space passage is under way.
    static bool isTransition;

    bool CheckOpportunityCogiTran();
    void StartCogiTran();

    static void describe(engine::ClassBuilder<Portal>& c);
};
