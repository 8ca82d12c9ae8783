#pragma once
// An object that goes away when tapped.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class DieSystem : public engine::Behaviour {
public:
    void on_press() override;

    static void describe(engine::ClassBuilder<DieSystem>& c);
};
