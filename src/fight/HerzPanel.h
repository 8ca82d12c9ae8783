#pragma once
// The row of hearts showing the hit points lost to hazards.
#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/registry.h"

class HerzPanel : public engine::Behaviour {
public:
    static engine::ObjectRef Obj;

    static void Damage();

    static void describe(engine::ClassBuilder<HerzPanel>& c);
};
