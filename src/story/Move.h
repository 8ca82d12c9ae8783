#pragma once
// Creates, activates or removes objects of a staged scene, from its animation.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Move : public engine::Behaviour {
public:
    // Content: scene objects or templates, the world position of copies, their parent (optional).
    std::vector<engine::ObjectRef> EventObjs;
    engine::Vec3 CreatePos;
    engine::ObjectRef ParentObj;

    void a_CreateObj(int index);
    void ActivateObj(int index);
    void a_Destroy();

    static void describe(engine::ClassBuilder<Move>& c);

private:
    engine::Object* item(int index, const char* what) const;
};
