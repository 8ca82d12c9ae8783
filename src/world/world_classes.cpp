/*
 * Puts the world's behaviour classes into the engine's class registry in one call, partly by
 * direct registration and partly through helpers from neighbouring headers.
 */
#include "world/world_classes.h"

#include "world/Character.h"
#include "world/Climber.h"
#include "world/EmptyFocus.h"
#include "world/FadeOut.h"
#include "world/HotspotReveal.h"
#include "world/LookObj.h"
#include "world/Looker.h"
#include "world/Map.h"
#include "world/MoveMetka.h"
#include "world/ParaPlatform.h"
#include "world/Platform.h"
#include "world/PressLook.h"
#include "world/PlatformActive.h"
#include "world/PlatformCustomCenter.h"
#include "world/floor_property.h"
#include "world/grid_outline.h"

void register_world_classes() {
    // The string is the name the class is registered under. Content names components by such
    // strings, so a changed string leaves content with the old one naming an unknown class.
    engine::register_class<Character>("Character");
    engine::register_class<Map>("Map");
    engine::register_class<Platform>("Platform");
    engine::register_class<MoveMetka>("MoveMetka");
    engine::register_class<EmptyFocus>("EmptyFocus");
    engine::register_class<Climber>("Climber");
    engine::register_class<Looker>("Looker");
    engine::register_class<LookObj>("LookObj");
    engine::register_class<HotspotReveal>("HotspotReveal");
    engine::register_class<FadeOut>("FadeOut");
    engine::register_class<PressLook>("PressLook");
    engine::register_class<PlatformActive>("PlatformActive");
    engine::register_class<ParaPlatform>("ParaPlatform");
    engine::register_class<PlatformCustomCenter>("PlatformCustomCenter");
    // These two register through functions of their own headers, not through a register_class line
    // here.
    add_grid_outline();
    add_floor_property();
}
