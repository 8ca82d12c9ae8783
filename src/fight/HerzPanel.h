#pragma once
// The row of hearts showing the hit points lost to hazards.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class HerzPanel : public engine::Behaviour {
public:
    static engine::ObjectRef Obj;

    static void Damage();

    static void describe(engine::ClassBuilder<HerzPanel>& c);
};
