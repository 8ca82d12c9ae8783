#pragma once
// A talker whose dialogue passes into a thought space: a script command starts its portal.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class CustomCogitation : public engine::Behaviour {
public:
    // Content: an object with a Portal.
    engine::ObjectRef PortalObj;

    void StartCogiTran();

    static void describe(engine::ClassBuilder<CustomCogitation>& c);
};
