#pragma once
// The run button of the fight's standard choices: it opens the defence.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class RunButton : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef ProtectPanelObj;
    engine::ObjectRef SoundClick;

    void on_press() override;

    static void describe(engine::ClassBuilder<RunButton>& c);
};
