/*
 * Passes a press on to the parent's Platform through Event; with no parent or no Platform there,
 * nothing happens.
 */
#include "world/PlatformCustomCenter.h"

#include "engine/core/object.h"
#include "world/Platform.h"

void PlatformCustomCenter::on_press() {
    engine::Object* parent = object().parent();
    if (auto* tile = parent ? parent->get_component<Platform>() : nullptr) tile->Event();
}

void PlatformCustomCenter::describe(engine::ClassBuilder<PlatformCustomCenter>&) {}
