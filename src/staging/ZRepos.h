#pragma once
// Moves objects in front of or behind everything standing in the room when the character walks in.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class ZRepos : public engine::Behaviour {
public:
    // Content.
    std::vector<engine::ObjectRef> MoveObjs;
    bool ToFront = false;

    void on_trigger_enter(const engine::Contact& col) override;

    static void describe(engine::ClassBuilder<ZRepos>& c);
};
