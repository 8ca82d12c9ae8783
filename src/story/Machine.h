#pragma once
// A moving object that carries the character; its button is a child. The object also carries an
// animation state machine ("StartBigMove", "EndMove"), an Aktivator and a Deaktivator.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class Machine : public engine::Behaviour {
public:
    // Animation event at the end of the machine's move.
    void EndMove();

    static void describe(engine::ClassBuilder<Machine>& c);
};
