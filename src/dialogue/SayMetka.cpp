#include "dialogue/SayMetka.h"

#include "rooms/room_links.h"
#include "world/world_links.h"

void SayMetka::ActivateAll() {}

void SayMetka::describe(engine::ClassBuilder<SayMetka>&) {
    // A new grid shows the speech markers of the room again.
    world_links().tiles_gathered.push_back(&SayMetka::ActivateAll);
    room_links().transition_ended.push_back(&SayMetka::ActivateAll);
}
