/*
 * Registers an area with the area world while it is enabled, and reports outline or trigger
 * changes so the world refreshes it before its next use.
 */
#include "engine/areas/area.h"

#include "engine/areas/area_world.h"
#include "engine/core/object.h"

namespace engine {

Area::~Area() {
    // Components freed without their hooks (a scene torn down) must not stay in the world.
    area_world().remove(this);
}

void Area::set_offset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    shape_changed();
}

void Area::set_trigger(bool on) {
    if (on == is_trigger_) return;
    is_trigger_ = on;
    shape_changed();
}

void Area::set_clickable(bool on) {
    // The world needs no notice, since hit_test reads this flag on each query; pairs between
    // triggers don't depend on it.
    clickable_ = on;
}

void Area::shape_changed() {
    area_world().changed(this);
}

AreaShape Area::world_shape() const {
    AreaShape shape;
    build_shape(object().world_placement(), object().lossy_scale(), shape);
    return shape;
}

void Area::on_enabled() {
    area_world().add(this);
}

void Area::on_disabled() {
    area_world().remove(this);
}

void Area::on_destroyed() {
    area_world().remove(this);
}

}  // namespace engine
