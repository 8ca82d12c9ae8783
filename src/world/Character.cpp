#include "world/Character.h"

bool Character::isActive = false;
engine::Vec2 Character::PosInMap{0, 0};
engine::Vec2 Character::FinalPosInMap{0, 0};
std::optional<std::string> Character::Way;
engine::Ref<Character> Character::activeCharacter;
engine::ObjectRef Character::tran;

void Character::UpdatePosInMap() {}

void Character::describe(engine::ClassBuilder<Character>& c) {
    c.class_field("isActive", &Character::isActive);
    c.class_field("PosInMap", &Character::PosInMap);
    c.class_field("FinalPosInMap", &Character::FinalPosInMap);
    c.class_field("Way", &Character::Way);
    c.class_field("activeCharacter", &Character::activeCharacter);
    c.class_field("tran", &Character::tran);
}
