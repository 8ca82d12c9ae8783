#pragma once
// Creates copies of templates by index, from the animation of the object it sits on.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Creator : public engine::Behaviour {
public:
    // Content.
    std::vector<engine::ObjectRef> CreateObjekts;

    // No rotation; at (0, 0, 0) unless a world position is given; under CustomParent when given.
    void CreateObj(int indexObj);
    void CreateObj(int indexObj, engine::Vec3 CustomPos);
    void CreateObj(int indexObj, engine::ObjectRef CustomParent);
    void CreateObj(int indexObj, engine::Vec3 CustomPos, engine::ObjectRef CustomParent);

    static void describe(engine::ClassBuilder<Creator>& c);

private:
    void create(int indexObj, engine::Vec3 position, engine::Object* parent);
};
