#pragma once
// A copy of the character's current frame drawn half a unit below its sprite.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"
#include "engine/draw/sprite_renderer.h"

class BlickCharacter : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> rend;
    engine::Ref<engine::SpriteRenderer> chRend;

    void on_start() override;
    void on_frame() override;

    static void describe(engine::ClassBuilder<BlickCharacter>& c);
};
