#include "story/story_classes.h"

#include "story/ClickDayEnd.h"
#include "story/Mental.h"
#include "story/SaveStar.h"

void register_story_classes() {
    engine::register_class<ClickDayEnd>("ClickDayEnd");
    engine::register_class<Mental>("Mental");
    engine::register_class<SaveStar>("SaveStar");
}
