#pragma once
// A portal of the second kind into a thought space.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class PortalNoFlower : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef NewSpaceObj;
    engine::ObjectRef CogiTranObj;
    std::vector<engine::ObjectRef> TranstaledLoopSound;
    engine::ObjectRef ParentForTranslate;

    static bool isTransition;

    bool CheckOpportunityCogiTran();
    void StartCogiTran();

    static void describe(engine::ClassBuilder<PortalNoFlower>& c);
};
