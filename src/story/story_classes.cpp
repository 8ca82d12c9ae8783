/*
 * Registers the story behaviours with the engine, each under a string equal to its class name.
 */
#include "story/story_classes.h"

#include "story/Aktivator.h"
#include "story/Bed.h"
#include "story/Blocker_NewMe.h"
#include "story/Bloker_BeginNewMe.h"
#include "story/CatScene.h"
#include "story/ClickDayEnd.h"
#include "story/Creator.h"
#include "story/DEComponents.h"
#include "story/Deaktivator.h"
#include "story/Day.h"
#include "story/DaySystem.h"
#include "story/Loader.h"
#include "story/Machine.h"
#include "story/MachineButton.h"
#include "story/Mental.h"
#include "story/Move.h"
#include "story/SaveManager.h"
#include "story/SaveStar.h"
#include "story/TimerDayEnd.h"

void register_story_classes() {
    // A new story class needs its header included above and one line here. Register each class
    // once: describe of Mental and of SaveStar appends callbacks to shared lists, so describing
    // them twice would run those callbacks twice for one event. SaveStar also fills the load and
    // save hooks there.
    engine::register_class<Loader>("Loader");
    engine::register_class<Day>("Day");
    engine::register_class<DaySystem>("DaySystem");
    engine::register_class<DEComponents>("DEComponents");
    engine::register_class<ClickDayEnd>("ClickDayEnd");
    engine::register_class<TimerDayEnd>("TimerDayEnd");
    engine::register_class<Bed>("Bed");
    engine::register_class<SaveManager>("SaveManager");
    engine::register_class<SaveStar>("SaveStar");
    engine::register_class<Creator>("Creator");
    engine::register_class<Mental>("Mental");
    engine::register_class<Aktivator>("Aktivator");
    engine::register_class<Deaktivator>("Deaktivator");
    engine::register_class<Move>("Move");
    engine::register_class<Machine>("Machine");
    engine::register_class<MachineButton>("MachineButton");
    engine::register_class<CatScene>("CatScene");
    engine::register_class<Blocker_NewMe>("Blocker_NewMe");
    engine::register_class<Bloker_BeginNewMe>("Bloker_BeginNewMe");
}
