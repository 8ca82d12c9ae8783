#pragma once
// The big door: takes one key, shakes the day and has its own passage.
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/registry.h"

class BigDoor : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef DayObl;
    const engine::Sprite* NeededKey = nullptr;
    engine::ObjectRef NextRoom;
    engine::ObjectRef NewCharacterPosObj;
    int CustomPlayerRichtung = 0;
    bool isOpen = false;

    void Event();

    static void describe(engine::ClassBuilder<BigDoor>& c);
};
