#pragma once
// The passage of a talker into a thought space. The passage itself comes with the portals; until then
// a dialogue that asks for it is told so.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class CustomCogitation : public engine::Behaviour {
public:
    void StartCogiTran();

    static void describe(engine::ClassBuilder<CustomCogitation>& c);
};
