#pragma once
// A door between rooms of the day: speaks, takes keys into its key holes, opens when they are all
// filled and then starts the camera's room change.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class KeyHole;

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
    // Set by Init.
    engine::ObjectRef KeyHolesTran;
    engine::Ref<engine::Animator> anim;

    void on_start() override;
    void on_press() override { Event(); }

    void Init();
    void Event();
    void DoorTransition();
    void UseKey(KeyHole& filledKeyHole);
    bool CheckFillAllKeyHole() const;
    void Open();
    void EndOpen();

    static void describe(engine::ClassBuilder<Door>& c);
};
