#pragma once
// Closes the pause panel's information panel and brings the panel's buttons back.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class ClosePouseInfoPanelButton : public engine::Behaviour {
public:
    // Content. Item 0: the pause panel.
    engine::ObjectRef ClickButtonSoundObj;
    std::vector<engine::ObjectRef> EventObjs;

    void on_press() override;
    void Event();

    static void describe(engine::ClassBuilder<ClosePouseInfoPanelButton>& c);
};
