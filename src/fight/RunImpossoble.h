#pragma once
// The notice that running is impossible: a tap puts it away and brings back the standard choices.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class RunImpossoble : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef StandartButtons;

    void on_press() override;

    static void describe(engine::ClassBuilder<RunImpossoble>& c);
};
