/*
 * Fills the class registry with the engine's own behaviour classes, each under the name that
 * lookups by string use.
 */
#include "engine/engine_classes.h"

#include "engine/animator.h"
#include "engine/box_area.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/circle_area.h"
#include "engine/polygon_area.h"
#include "engine/registry.h"
#include "engine/sound_source.h"
#include "engine/sprite_renderer.h"
#include "engine/text_label.h"

namespace engine {

// A repeated call changes nothing, because the registry returns the existing entry for a type it
// already knows.
void register_engine_classes() {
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
