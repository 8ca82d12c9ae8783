#pragma once
// The close control inside the pause panel: time runs again and the panel closes.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class PouseExit : public engine::Behaviour {
public:
    static engine::Ref<engine::Animator> pouseButtonAnim;
    static engine::Ref<engine::Animator> inventarButtonAnim;

    void on_start() override;
    void on_press() override;

    static void describe(engine::ClassBuilder<PouseExit>& c);
};
