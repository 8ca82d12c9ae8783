#pragma once
// One of two moving pieces that show a third object while they overlap.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class ParaPlatform : public engine::Behaviour {
public:
    // Content: shown at this piece while another piece overlaps it.
    engine::ObjectRef SumPlatform;

    void on_trigger_enter(const engine::Contact& col) override;
    void on_trigger_leave(const engine::Contact& col) override;

    static void describe(engine::ClassBuilder<ParaPlatform>& c);
};
