#pragma once
// A portal of the second kind: it carries looping sounds into the new space and has no key-hole step;
// its passage ends through the same circle and end step as Portal's.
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

    void on_press() override;
    bool CheckOpportunityCogiTran();
    void StartCogiTran();

    static void describe(engine::ClassBuilder<PortalNoFlower>& c);

private:
    static bool kloneUp;
    static bool kloneRight;
};
