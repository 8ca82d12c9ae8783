/*
 * Enters the engine's component types into the class registry, one call per type, each under a
 * text name.
 */
#include "engine/core/engine_classes.h"

#include "engine/animation/animator.h"
#include "engine/areas/box_area.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/areas/circle_area.h"
#include "engine/areas/polygon_area.h"
#include "engine/reflect/registry.h"
#include "engine/audio/sound_source.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_label.h"

namespace engine {

void register_engine_classes() {
    // The name is a separate string, so renaming the C++ type leaves the registered name as it
    // was; here each string matches its type.
    register_class<Animator>("Animator");
    register_class<BoxArea>("BoxArea");
    register_class<CircleArea>("CircleArea");
    register_class<PolygonArea>("PolygonArea");
    register_class<Camera>("Camera");
    register_class<Canvas>("Canvas");
    register_class<TextLabel>("TextLabel");
    register_class<SoundSource>("SoundSource");
    register_class<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
