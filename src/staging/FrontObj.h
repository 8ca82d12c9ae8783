#pragma once
// Starts its object's front animation.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class FrontObj : public engine::Behaviour {
public:
    void on_start() override;

    static void describe(engine::ClassBuilder<FrontObj>& c);
};
