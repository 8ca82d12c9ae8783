#pragma once
// A circle about the object (plus offset). Under uneven scale it takes the larger axis.
#include "engine/areas/area.h"

namespace engine {

class CircleArea : public Area {
public:
    float radius() const { return radius_; }
    void set_radius(float radius);

    static void describe(ClassBuilder<CircleArea>& c);

protected:
    void build_shape(const Placement& world, Vec3 lossy_scale, AreaShape& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
