#pragma once
// Creates copies of templates by index, from the animation of the object it sits on.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Creator : public engine::Behaviour {
public:
    // Content.
    std::vector<engine::ObjectRef> CreateObjekts;

    // At (0, 0, 0), no rotation, no parent.
    void CreateObj(int indexObj);

    static void describe(engine::ClassBuilder<Creator>& c);
};
