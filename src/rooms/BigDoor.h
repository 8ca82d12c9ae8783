#pragma once
// The big door: takes one key in one tap, shakes the day and has its own passage, played by the
// day's animation instead of the camera's.
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class BigDoor : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef DayObl;
    const engine::Sprite* NeededKey = nullptr;
    engine::ObjectRef NextRoom;
    engine::ObjectRef NewCharacterPosObj;
    int CustomPlayerRichtung = 0;
    bool isOpen = false;

    void on_press() override;

    void Event();
    void GoToDoor();

    static void describe(engine::ClassBuilder<BigDoor>& c);
};
