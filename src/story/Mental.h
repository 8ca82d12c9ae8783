#pragma once
// Puts objects onto the "Mental" layer, seen only inside the thought-space mask.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/draw/canvas.h"
#include "engine/reflect/registry.h"

class Mental : public engine::Behaviour {
public:
    static void SetMentalVisible(engine::ObjectRef objTran);
    static void SetMentalVisible(engine::Canvas& can);

    static void describe(engine::ClassBuilder<Mental>& c);
};
