#include "engine/engine_classes.h"

#include "engine/registry.h"
#include "engine/sound_source.h"
#include "engine/sprite_renderer.h"

namespace engine {

void register_engine_classes() {
    register_class<SoundSource>("SoundSource");
    register_class<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
