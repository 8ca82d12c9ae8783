#include "engine/draw/camera.h"

namespace engine {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("ortho_size", &Camera::ortho_size);
    c.field("background", &Camera::background);
}

}  // namespace engine
