#pragma once
// A scripted passage into another room, started from the story's content.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class SucherStart : public engine::Behaviour {
public:
    // Content: the room to go to.
    engine::ObjectRef NextRoomObj;

    void Transitoin();

    static void describe(engine::ClassBuilder<SucherStart>& c);
};
