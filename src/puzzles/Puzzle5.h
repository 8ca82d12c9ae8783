#pragma once
// The three-wheel lock: checked when its button is pressed; a right or a wrong answer switches its
// object sets (index 0 for right, 1 for wrong).
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Puzzle5 : public engine::Behaviour {
public:
    static std::string NeededCombination;
    // Content.
    engine::ObjectRef WinSound;

    void Check();
    void Win();
    void Lose();

    static void describe(engine::ClassBuilder<Puzzle5>& c);

private:
    // Deactivates the set of the lock's Deaktivator with that index, then activates its Aktivator's.
    void Switch(int index);
};
