#include "rooms/Door.h"

#include "world/arrival_reactions.h"

void Door::Event() {}

void Door::describe(engine::ClassBuilder<Door>& c) {
    c.field("NextRoom", &Door::NextRoom);
    c.field("SoundStep_1", &Door::SoundStep_1);
    c.field("SoundStep_2", &Door::SoundStep_2);
    c.field("NewCharacterPosObj", &Door::NewCharacterPosObj);
    c.field("KeyUseSoundObj", &Door::KeyUseSoundObj);
    c.field("OpenSoundObj", &Door::OpenSoundObj);
    c.field("isWhiteTransition", &Door::isWhiteTransition);
    c.field("CustomPlayerRichtung", &Door::CustomPlayerRichtung);
    c.field("isOpen", &Door::isOpen);
    arrival_reactions::add<Door>("Door", &Door::Event);
}
