/*
 * Passes its object and NextRoomObj to story_transition, as RosaAwake does, but under the name
 * "SucherTransition".
 */
#include "staging/SucherStart.h"

#include "engine/core/object.h"
#include "staging/story_transition.h"

void SucherStart::Transitoin() {
    staging::story_transition(object(), NextRoomObj, "SucherTransition");
}

void SucherStart::describe(engine::ClassBuilder<SucherStart>& c) {
    c.field("NextRoomObj", &SucherStart::NextRoomObj);
    c.event("Transitoin", &SucherStart::Transitoin);
}
