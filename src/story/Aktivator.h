#pragma once
// Activates a list of objects when asked by its index; several may share an object.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Aktivator : public engine::Behaviour {
public:
    // Content.
    int IndexAktivator = 0;
    std::vector<engine::ObjectRef> DeaktivatedObjs;

    // Only the first Aktivator of this object with that index acts.
    void Aktivieren(int index);

    static void describe(engine::ClassBuilder<Aktivator>& c);
};
