#pragma once
// A scripted passage into another room, started from the story's content.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class RosaAwake : public engine::Behaviour {
public:
    // Content: the room to go to.
    engine::ObjectRef NextRoomObj;

    void Transitoin();
    void Activate();

    static void describe(engine::ClassBuilder<RosaAwake>& c);
};
