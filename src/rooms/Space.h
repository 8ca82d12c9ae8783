#pragma once
// A room of the day: an ordinary room (tag "Space") or a thought space (tag "CogiSpace"). ActiveSpace
// names the current one; its object's name is the space folder of the dialogue files.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Space : public engine::Behaviour {
public:
    // Content: the room's background colour; black, opaque or transparent, means none of its own.
    engine::Color FonColor{0, 0, 0, 0};

    static engine::Ref<Space> ActiveSpace;

    void on_start() override;
    void on_enabled() override;

    static void describe(engine::ClassBuilder<Space>& c);
};
