#pragma once
// A passage between a space and a thought space. No covering clip: a circle grows (into a thought
// space) or shrinks (out of it) at the portal, the new space and its copy of the character come in
// under it at once, and the circle's end takes the old space away and gives control back.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Portal : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef NewSpaceObj;
    engine::ObjectRef CogiTranObj;

    static engine::ObjectRef ActiveCogiObj;
    static engine::ObjectRef OldSpaceObj;
    static engine::ObjectRef LetzteNewSpaceObj;
    // A thought-space passage is under way.
    static bool isTransition;

    void on_press() override;
    bool CheckOpportunityCogiTran();
    void StartCogiTran();

    static std::vector<engine::ObjectRef> GenerateNewKeyHoles(const std::vector<engine::ObjectRef>& oldKeyHoles);
    static void ActivateIsActiveKeyHole(const std::vector<engine::ObjectRef>& KeyHoles);
    static void EndCogiTran();

    static void describe(engine::ClassBuilder<Portal>& c);

private:
    friend class PortalNoFlower;
    static bool kloneUp;
    static bool kloneRight;
};
