#pragma once
// A rectangle centred on the object (plus offset), turning and scaling with it.
#include "engine/areas/area.h"

namespace engine {

class BoxArea : public Area {
public:
    Vec2 size() const { return size_; }
    void set_size(Vec2 size);

    static void describe(ClassBuilder<BoxArea>& c);

protected:
    void build_shape(const Placement& world, Vec3 lossy_scale, AreaShape& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
