#pragma once
// The close control of the inventory panel, a child of the inventory button.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class InventarExit : public engine::Behaviour {
public:
    static engine::Ref<engine::Animator> inventarButtonAnim;
    static engine::Ref<engine::Animator> pouseButtonAnim;

    void on_start() override;
    // The character stays held until the closing clip calls ToNormal of the button.
    void on_press() override;

    static void describe(engine::ClassBuilder<InventarExit>& c);
};
