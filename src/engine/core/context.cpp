/*
 * Forwards each getter to the service's own accessor and holds no state itself, so the context and
 * the free functions reach the same objects. Its reset empties the scene first and then works
 * through the services one by one.
 */
#include "engine/core/context.h"

#include "engine/animation/animation_library.h"
#include "engine/animation/animation_system.h"
#include "engine/areas/area_world.h"
#include "engine/areas/pointer_router.h"
#include "engine/audio/sound_source.h"
#include "engine/content/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/draw/sorting_layers.h"
#include "engine/reflect/registry.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "engine/services/streaming_assets.h"

namespace engine {

Scene& Context::scene() {
    // The qualification is needed: inside the class, plain scene() would find this member and call
    // itself. The other getters that share a name with their accessor do the same.
    return engine::scene();
}

Registry& Context::registry() {
    return engine::registry();
}

KeyValueStore& Context::store() {
    return engine::store();
}

AreaWorld& Context::areas() {
    return area_world();
}

PointerRouter& Context::pointer() {
    return pointer_router();
}

AnimationSystem& Context::animation() {
    return animation_system();
}

AnimationLibrary& Context::animations() {
    return animation_library();
}

Assets& Context::assets() {
    return engine::assets();
}

void Context::reset() {
    // The scene goes first: its objects leave the areas and the animation system as they go, and
    // class-level fields may still point at them until they are reset after.
    if (Scene* current = scene_or_null()) current->clear();
    registry().reset_class_fields();
    // Follows the scene's clear, because objects being destroyed still take themselves out of the
    // areas.
    area_world().reset();
    pointer_router().reset();
    animation_library().clear();
    engine::assets().clear();
    set_sorting_layers({"Default"});
    set_audio_device(nullptr);
    set_store(nullptr);
    StreamingAssets::set_root({});
    time::reset();
    random::reset();
    Device::reset();
    log::clear_capture();
}

Context& context() {
    static Context one;
    return one;
}

}  // namespace engine
