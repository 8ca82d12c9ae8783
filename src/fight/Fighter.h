#pragma once
// An enemy of a fight: its hit points and line, the player's hits on it, its death and its leaving.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Fighter : public engine::Behaviour {
public:
    // Content.
    int MaxHP = 10;
    int MinHP = 0;
    int MinForce = 1;
    int MaxForce = 2;

    int HP = 0;
    engine::ObjectRef HPLine;
    engine::Ref<engine::Animator> anim;
    bool isLife = false;
    engine::ObjectRef AttakPanel;

    void Init();
    void Damage(int Level);
    void UpdateHPLine();
    void Die();
    // Called by the enemy's animation once its death has played.
    void FightExit();

    void on_press() override;

    static void describe(engine::ClassBuilder<Fighter>& c);
};
