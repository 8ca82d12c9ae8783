#pragma once
// The speech marker over a talker: its look follows the talker's Status, and it hides while a dialogue
// runs.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class SayMetka : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef StartSayMetkaSoundObj;

    static engine::Ref<SayMetka> activeSayMetka;
    engine::Ref<engine::Animator> anim;

    void on_created() override;

    void Activete();
    static void ActivateAll();
    void SetStatus();
    void SetStatus(int value);
    void CreateSound();

    static void describe(engine::ClassBuilder<SayMetka>& c);
};
