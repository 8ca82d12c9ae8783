#pragma once
// The yes/no question before a grave step (quitting, starting anew). The asking button sets the
// text and which question it is, and shows the panel; its answers are QwestionL and QwestionR.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class QwestionPanel : public engine::Behaviour {
public:
    std::string ActiveQwestionText;
    // "Exit" or "Replay".
    static std::string QwestionIndex;

    // Called by the content when the panel is shown.
    void Init();

    static void describe(engine::ClassBuilder<QwestionPanel>& c);
};
