/*
 * Entering contact with an object tagged ParaPlatform switches SumPlatform on and moves it to this
 * piece; leaving switches it off. The position is copied only on entry, not while the overlap
 * lasts.
 */
#include "world/ParaPlatform.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

void ParaPlatform::on_trigger_enter(const engine::Contact& col) {
    engine::log::info("P0");
    engine::Object* sum = SumPlatform.get();
    if (col.tag != "ParaPlatform" || !sum) return;
    engine::log::info("Activate");
    sum->set_active(true);
    sum->set_position(object().position());
}

void ParaPlatform::on_trigger_leave(const engine::Contact& col) {
    engine::Object* sum = SumPlatform.get();
    if (col.tag != "ParaPlatform" || !sum) return;
    engine::log::info("DActivate");
    sum->set_active(false);
}

void ParaPlatform::describe(engine::ClassBuilder<ParaPlatform>& c) {
    c.field("SumPlatform", &ParaPlatform::SumPlatform);
}
