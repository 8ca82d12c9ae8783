#pragma once
// The door of the four-wheel lock: once open, the platforms behind it can be tapped and walked to.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Door_Puzzle4 : public engine::Behaviour {
public:
    // Content.
    std::vector<engine::ObjectRef> ActivatedPlatform;

    void Activated();

    static void describe(engine::ClassBuilder<Door_Puzzle4>& c);
};
