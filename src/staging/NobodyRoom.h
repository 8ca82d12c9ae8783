#pragma once
// The empty room: a tap anywhere ends the day.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class NobodyRoom : public engine::Behaviour {
public:
    void on_start() override;
    void on_press() override;

    static void describe(engine::ClassBuilder<NobodyRoom>& c);
};
