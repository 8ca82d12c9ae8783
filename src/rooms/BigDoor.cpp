#include "rooms/BigDoor.h"

#include "world/arrival_reactions.h"

void BigDoor::Event() {}

void BigDoor::describe(engine::ClassBuilder<BigDoor>& c) {
    c.field("DayObl", &BigDoor::DayObl);
    c.field("NeededKey", &BigDoor::NeededKey);
    c.field("NextRoom", &BigDoor::NextRoom);
    c.field("NewCharacterPosObj", &BigDoor::NewCharacterPosObj);
    c.field("CustomPlayerRichtung", &BigDoor::CustomPlayerRichtung);
    c.field("isOpen", &BigDoor::isOpen);
    // Tried after Door's, for a door object without one.
    arrival_reactions::add<BigDoor>("Door", &BigDoor::Event);
    arrival_reactions::add<BigDoor>("Untagger", &BigDoor::Event);
}
