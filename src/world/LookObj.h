#pragma once
// The close-up picture of a looker (its child "LookObj"): a tap closes it once it has fully opened.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class LookObj : public engine::Behaviour {
public:
    // Shared by every picture: only one close-up is open at a time.
    static bool isFocus;

    void on_press() override;
    void StartFocus();
    void EndLook();

    static void describe(engine::ClassBuilder<LookObj>& c);
};
