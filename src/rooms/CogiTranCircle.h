#pragma once
// The circle of a portal passage: it grows into a thought space or shrinks out of one, filled with the
// colour of the space entered, and its clip's end finishes the passage.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class CogiTranCircle : public engine::Behaviour {
public:
    static bool Increase;
    static engine::ObjectRef Obj;
    static engine::Color ActiveCogiFonColor;

    void on_created() override;
    void a_Destroy();

    static void describe(engine::ClassBuilder<CogiTranCircle>& c);
};
