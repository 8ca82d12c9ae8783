/*
 * Enters the fight's behaviour classes in the engine's registry, each under a string name. The
 * function holds no state and makes no decisions; it is a flat list in which every entry pairs a
 * type with its name.
 */
#include "fight/fight_classes.h"

#include "fight/Attaker.h"
#include "fight/AttakerPlatform.h"
#include "fight/DieSystem.h"
#include "fight/FightSystem.h"
#include "fight/Fighter.h"
#include "fight/HerzPanel.h"
#include "fight/PlayerHP.h"
#include "fight/RunButton.h"
#include "fight/RunImpossoble.h"
#include "fight/attack/AttakZone.h"
#include "fight/attack/Fight_AttackButton.h"
#include "fight/attack/Fight_AttakLevel.h"
#include "fight/attack/Fight_ReturnToStandart.h"
#include "fight/attack/PlayerAttak.h"
#include "fight/attack/ProtectButton.h"
#include "fight/defence/FaceSymbol.h"
#include "fight/defence/FighterAttak.h"
#include "fight/defence/NeededSymbol.h"
#include "fight/defence/ProtectPanel.h"
#include "fight/defence/ProtectSumbol.h"

void register_fight_classes() {
    // Each string repeats its class name letter for letter, odd spellings such as RunImpossoble
    // included, so renaming a class here means deciding on its registered name as well. A further
    // behaviour needs both its include above and an entry in this list.
    engine::register_class<HerzPanel>("HerzPanel");
    engine::register_class<FightSystem>("FightSystem");
    engine::register_class<Fighter>("Fighter");
    engine::register_class<Attaker>("Attaker");
    engine::register_class<AttakerPlatform>("AttakerPlatform");
    engine::register_class<PlayerHP>("PlayerHP");
    engine::register_class<DieSystem>("DieSystem");
    engine::register_class<RunButton>("RunButton");
    engine::register_class<RunImpossoble>("RunImpossoble");
    engine::register_class<PlayerAttak>("PlayerAttak");
    engine::register_class<AttakZone>("AttakZone");
    engine::register_class<Fight_AttackButton>("Fight_AttackButton");
    engine::register_class<Fight_AttakLevel>("Fight_AttakLevel");
    engine::register_class<Fight_ReturnToStandart>("Fight_ReturnToStandart");
    // The base template PressReleaseButton has no entry of its own; ProtectButton adds the
    // inherited fields in its own describe through describe_button.
    engine::register_class<ProtectButton>("ProtectButton");
    engine::register_class<FighterAttak>("FighterAttak");
    engine::register_class<NeededSymbol>("NeededSymbol");
    engine::register_class<FaceSymbol>("FaceSymbol");
    engine::register_class<ProtectPanel>("ProtectPanel");
    engine::register_class<ProtectSumbol>("ProtectSumbol");
}
