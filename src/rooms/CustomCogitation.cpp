#include "rooms/CustomCogitation.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

void CustomCogitation::StartCogiTran() {
    engine::log::warning("CustomCogitation on " + object().path() + ": thought-space passages are not built yet");
}

void CustomCogitation::describe(engine::ClassBuilder<CustomCogitation>& c) {
    c.event("StartCogiTran", &CustomCogitation::StartCogiTran);
}
