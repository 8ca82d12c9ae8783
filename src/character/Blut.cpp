#include "character/Blut.h"

#include "engine/core/scene.h"
#include "world/Character.h"
#include "world/world_links.h"

void Blut::Destroy() {
    engine::destroy(&object());
}

void Blut::describe(engine::ClassBuilder<Blut>& c) {
    c.event("Destroy", &Blut::Destroy);
    // A hit the character lives through leaves three marks on the next steps (CreateBlut of the
    // sprite); a death clears the count.
    world_links().damaged.push_back([] {
        if (Character::HP > 0) Character::BlutIndex = 3;
    });
}
