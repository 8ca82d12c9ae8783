#pragma once
// A door between rooms; opens with keys and starts the room change.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Door : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef NextRoom;
    engine::ObjectRef SoundStep_1;
    engine::ObjectRef SoundStep_2;
    engine::ObjectRef NewCharacterPosObj;
    engine::ObjectRef KeyUseSoundObj;
    engine::ObjectRef OpenSoundObj;
    bool isWhiteTransition = false;
    int CustomPlayerRichtung = 0;
    bool isOpen = false;
    engine::ObjectRef KeyHolesTran;
    engine::Ref<engine::Animator> anim;

    void Event();

    static void describe(engine::ClassBuilder<Door>& c);
};
