#pragma once
// A key hole of a door; its door is the Door four levels up (key hole, "KeyHoles", "DoorSprite",
// "FrameSprite", door).
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class Door;

class KeyHole : public engine::Behaviour {
public:
    bool isAdded = false;
    // Content: the item that fills it.
    const engine::Sprite* NeededKey = nullptr;

    // A filled key hole shows filled again when its door is created anew.
    void on_start() override;
    // The end of the key hole's "Add" clip: opens the door once every hole is filled.
    void CheckFillKeyHole();
    Door* door() const;

    static void describe(engine::ClassBuilder<KeyHole>& c);
};
