#pragma once
// A room of the day; ActiveSpace names the current one.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Space : public engine::Behaviour {
public:
    // Content: the room's background colour; transparent black means none of its own.
    engine::Color FonColor{0, 0, 0, 0};

    static engine::Ref<Space> ActiveSpace;

    static void describe(engine::ClassBuilder<Space>& c);
};
