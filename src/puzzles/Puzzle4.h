#pragma once
// The four-wheel lock: checked after every turn; its combination opens a door.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Puzzle4 : public engine::Behaviour {
public:
    static std::string NeededCombination;
    // Content.
    engine::ObjectRef WinSound;
    engine::ObjectRef OpennedDoor;

    void Check();
    void Win();

    static void describe(engine::ClassBuilder<Puzzle4>& c);
};
