#pragma once
// The orthographic camera: the view centres on its object's world position.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/draw/drawables.h"
#include "engine/reflect/registry.h"

namespace engine {

class Camera : public Behaviour {
public:
    float ortho_size = 5;  // half the view height in world units
    Color background{0.1f, 0.1f, 0.12f, 1};

    static void describe(ClassBuilder<Camera>& c);

    ~Camera() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    DrawSlot draw_slot_;
};

}  // namespace engine
