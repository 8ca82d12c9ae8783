#include "story/TimerDayEnd.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "story/DEComponents.h"

void TimerDayEnd::on_frame() {
    if (SleepTime > 0) SleepTime -= engine::time::delta();
    // Asked again every frame; the requests after the first are ignored while the day-number scene shows.
    if (SleepTime <= 0) {
        if (auto* ends = object().get_component<DEComponents>()) ends->DayEnd(0);
    }
}

void TimerDayEnd::describe(engine::ClassBuilder<TimerDayEnd>& c) {
    c.field("SleepTime", &TimerDayEnd::SleepTime);
}
