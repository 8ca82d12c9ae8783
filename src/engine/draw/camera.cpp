#include "engine/draw/camera.h"

namespace engine {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("ortho_size", &Camera::ortho_size);
    c.field("background", &Camera::background);
}

Camera::~Camera() {
    // Freed without its hooks (a scene torn down): it must not stay in the list.
    drawables().cameras.remove(draw_slot_);
}

void Camera::on_enabled() {
    drawables().cameras.add(this, draw_slot_);
}

void Camera::on_disabled() {
    drawables().cameras.remove(draw_slot_);
}

void Camera::on_destroyed() {
    drawables().cameras.remove(draw_slot_);
}

}  // namespace engine
