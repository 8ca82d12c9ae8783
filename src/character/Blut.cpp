#include "character/Blut.h"

#include "engine/core/scene.h"

void Blut::Destroy() {
    engine::destroy(&object());
}

void Blut::describe(engine::ClassBuilder<Blut>& c) {
    c.event("Destroy", &Blut::Destroy);
}
