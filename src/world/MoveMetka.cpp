#include "world/MoveMetka.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "rooms/Space.h"
#include "story/Mental.h"

void MoveMetka::on_created() {
    // Inside a thought space only what is on the mental layer shows.
    Space* space = Space::ActiveSpace.get();
    if (space && space->object().tag() == "CogiSpace") Mental::SetMentalVisible(object().ref());
}

void MoveMetka::End() {
    engine::destroy(&object());
}

void MoveMetka::describe(engine::ClassBuilder<MoveMetka>& c) {
    c.event("End", &MoveMetka::End);
}
