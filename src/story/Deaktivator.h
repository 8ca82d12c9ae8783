#pragma once
// Deactivates a list of objects when asked by its index; several may share an object.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Deaktivator : public engine::Behaviour {
public:
    // Content.
    int IndexDeaktivator = 0;
    std::vector<engine::ObjectRef> DeaktivatedObjs;

    // Only the first Deaktivator of this object with that index acts.
    void Deaktivieren(int index);

    static void describe(engine::ClassBuilder<Deaktivator>& c);
};
