#include "rooms/BigDoor.h"

void BigDoor::Event() {}

void BigDoor::describe(engine::ClassBuilder<BigDoor>& c) {
    c.field("DayObl", &BigDoor::DayObl);
    c.field("NeededKey", &BigDoor::NeededKey);
    c.field("NextRoom", &BigDoor::NextRoom);
    c.field("NewCharacterPosObj", &BigDoor::NewCharacterPosObj);
    c.field("CustomPlayerRichtung", &BigDoor::CustomPlayerRichtung);
    c.field("isOpen", &BigDoor::isOpen);
}
