#include "engine/engine_classes.h"

#include "engine/registry.h"
#include "engine/sprite_renderer.h"

namespace engine {

void register_engine_classes() {
    register_class<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
