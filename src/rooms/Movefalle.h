#pragma once
// A moving trap on the child "Falle" of a tile.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Movefalle : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef DamageSoundObj;
    engine::ObjectRef MovefalleSoundObj_1;
    engine::ObjectRef MovefalleSoundObj_2;
    float StartPouse = 0;
    int MoveType = 0;
    float time = 0;

    void on_created() override;
    void on_frame() override;
    void on_trigger_enter(const engine::Contact& col) override;

    // Restarts the delay before the trap moves; the room change runs it on every entry.
    void SetStartPouse();
    void Attak();

    static void describe(engine::ClassBuilder<Movefalle>& c);
};
