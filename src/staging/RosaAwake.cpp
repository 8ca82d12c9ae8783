/*
 * Hands a room passage to story_transition under the name "RosaTransition", and separately
 * activates a speech marker.
 */
#include "staging/RosaAwake.h"

#include "dialogue/SayMetka.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "staging/story_transition.h"

void RosaAwake::Transitoin() {
    staging::story_transition(object(), NextRoomObj, "RosaTransition");
}

void RosaAwake::Activate() {
    engine::log::info("Activate");
    // The marker is found by position, as the first child of the first child, so reordering the
    // hierarchy changes what is activated.
    engine::Object* first = object().child(0);
    engine::Object* marker = first ? first->child(0) : nullptr;
    if (auto* metka = marker ? marker->get_component<SayMetka>() : nullptr) metka->Activete();
}

void RosaAwake::describe(engine::ClassBuilder<RosaAwake>& c) {
    c.field("NextRoomObj", &RosaAwake::NextRoomObj);
    c.event("Transitoin", &RosaAwake::Transitoin);
    c.event("Activate", &RosaAwake::Activate);
}
