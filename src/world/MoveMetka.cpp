#include "world/MoveMetka.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/world_links.h"

void MoveMetka::on_created() {
    // Inside a thought space only what is on the mental layer shows; the story knows which is which.
    notify(world_links().marker_created, object());
}

void MoveMetka::End() {
    engine::destroy(&object());
}

void MoveMetka::describe(engine::ClassBuilder<MoveMetka>& c) {
    c.event("End", &MoveMetka::End);
}
