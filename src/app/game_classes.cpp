/*
 * Fills the class registry by calling one registration function per module, the engine's own first
 * and then the game's. GameSession::create calls this before it resets the registry's class-level
 * fields and builds a scene. It does so for each session, so a process that restarts the game runs
 * the whole list again.
 */
#include "app/game_classes.h"

#include "character/character_classes.h"
#include "dialogue/dialogue_classes.h"
#include "engine/core/engine_classes.h"
#include "fight/fight_classes.h"
#include "hazards/hazards_classes.h"
#include "items/items_classes.h"
#include "localisation/localisation_classes.h"
#include "menus/menus_classes.h"
#include "music/music_classes.h"
#include "puzzles/puzzles_classes.h"
#include "rooms/rooms_classes.h"
#include "staging/staging_classes.h"
#include "story/story_classes.h"
#include "world/world_classes.h"

namespace mindrooms {

void register_game_classes() {
    engine::register_engine_classes();
    register_world_classes();
    register_character_classes();
    register_music_classes();
    register_rooms_classes();
    register_hazards_classes();
    register_dialogue_classes();
    register_localisation_classes();
    register_fight_classes();
    register_items_classes();
    register_story_classes();
    register_staging_classes();
    register_puzzles_classes();
    register_menus_classes();
}

}  // namespace mindrooms
