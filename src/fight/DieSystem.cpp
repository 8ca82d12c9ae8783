/*
 * Destroys its own object on a press; describe() registers nothing.
 */
#include "fight/DieSystem.h"

#include "engine/core/scene.h"

void DieSystem::on_press() {
    engine::destroy(&object());
}

void DieSystem::describe(engine::ClassBuilder<DieSystem>&) {}
