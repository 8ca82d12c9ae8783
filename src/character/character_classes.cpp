/*
 * Gives each behaviour class of this folder its registered string name.
 */
#include "character/character_classes.h"

#include "character/BlickCharacter.h"
#include "character/Blut.h"
#include "character/ChComponents.h"
#include "character/ChSprite.h"
#include "character/CharacterSit.h"
#include "character/SoundStep.h"
#include "character/TransitionMetka.h"

void register_character_classes() {
    // check/clip_rules.cpp looks for this behaviour by the same string; under another name its
    // frame checks would silently skip it.
    engine::register_class<ChComponents>("ChComponents");
    engine::register_class<ChSprite>("ChSprite");
    engine::register_class<BlickCharacter>("BlickCharacter");
    engine::register_class<Blut>("Blut");
    engine::register_class<CharacterSit>("CharacterSit");
    engine::register_class<SoundStep>("SoundStep");
    engine::register_class<TransitionMetka>("TransitionMetka");
}
