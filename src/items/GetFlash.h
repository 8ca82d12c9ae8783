#pragma once
// The flash that shows the item just taken from a box.
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class GetFlash : public engine::Behaviour {
public:
    static const engine::Sprite* ActiveKeySprite;

    void on_created() override;
    // The end of the flash's clip.
    void Destroy();

    static void describe(engine::ClassBuilder<GetFlash>& c);
};
