#include "rooms/Movefalle.h"

void Movefalle::describe(engine::ClassBuilder<Movefalle>& c) {
    c.field("DamageSoundObj", &Movefalle::DamageSoundObj);
    c.field("MovefalleSoundObj_1", &Movefalle::MovefalleSoundObj_1);
    c.field("MovefalleSoundObj_2", &Movefalle::MovefalleSoundObj_2);
    c.field("StartPouse", &Movefalle::StartPouse);
    c.field("MoveType", &Movefalle::MoveType);
}
