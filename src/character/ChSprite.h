#pragma once
// The character's sprite: glides back under the character after each step and then asks for the next.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class ChSprite : public engine::Behaviour {
public:
    // The sprite object of the character initialised last.
    static engine::ObjectRef Obj;
    static engine::ObjectRef tran;
    static constexpr float Speed = 1.25f;

    void on_created() override { Init(); }
    void on_enabled() override { Init(); }
    void on_frame() override;
    void Init();
    static void FinishStep();
    void GlideStraight(engine::Vec3 p);
    void CreateBlut();

    static void describe(engine::ClassBuilder<ChSprite>& c);
};
