#include "rooms/Movefalle.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "world/world_links.h"

void Movefalle::SetStartPouse() {
    engine::Object* tile = object().parent();
    auto* a = tile ? tile->get_component<engine::Animator>() : nullptr;
    if (StartPouse > 0) {
        if (a) a->set_enabled(false);
        time = StartPouse;
    } else if (a) {
        a->set_integer("TypeIndex", MoveType);
    }
}

void Movefalle::describe(engine::ClassBuilder<Movefalle>& c) {
    c.field("DamageSoundObj", &Movefalle::DamageSoundObj);
    c.field("MovefalleSoundObj_1", &Movefalle::MovefalleSoundObj_1);
    c.field("MovefalleSoundObj_2", &Movefalle::MovefalleSoundObj_2);
    c.field("StartPouse", &Movefalle::StartPouse);
    c.field("MoveType", &Movefalle::MoveType);
    // The tile's trap-sound event makes one of the two sounds of its trap.
    world_links().trap_sound = [](engine::Object& trap, int index) -> engine::ObjectRef {
        auto* falle = trap.get_component<Movefalle>();
        if (!falle) return {};
        return index == 1 ? falle->MovefalleSoundObj_1 : falle->MovefalleSoundObj_2;
    };
}
