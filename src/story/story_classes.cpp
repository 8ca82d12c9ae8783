#include "story/story_classes.h"

#include "story/Bed.h"
#include "story/ClickDayEnd.h"
#include "story/Creator.h"
#include "story/DEComponents.h"
#include "story/Day.h"
#include "story/DaySystem.h"
#include "story/Loader.h"
#include "story/Mental.h"
#include "story/SaveManager.h"
#include "story/SaveStar.h"
#include "story/TimerDayEnd.h"

void register_story_classes() {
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
}
