#pragma once
// The fight controller on the root of a fight: collects the enemies, keeps the player's hit points and
// armour on screen, applies the damage the mini-games decide and ends the fight with a win or a loss.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Fighter;

class FightSystem : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef StartPanel;
    int PlayerForce = 1;
    int RegenirationSpeed = 1;

    static engine::ObjectRef FightFocus;
    static bool isWin;
    static bool isFight;
    static int OldPlayerHP;
    static engine::Ref<engine::Animator> anim;
    static engine::Ref<FightSystem> ActiveFightSystem;
    static std::vector<engine::Ref<Fighter>> Fighters;
    static engine::Ref<Fighter> FocusedFighter;
    static engine::ObjectRef PlayerHPLine;
    static engine::ObjectRef PlayerArmorLine;
    static engine::ObjectRef BludFon;

    void on_created() override;

    void StartFight();
    void Init();
    void FightExit();
    // The animation event: gives back RegenirationSpeed hit points.
    void a_Regeniration() { Regeniration(); }

    static void StartUpdateHPLine();
    static void UpdateHPLine();
    static void SetFocus(engine::ObjectRef focusedTran);
    static void PlayerDamage();
    static void RemoveArmor(int col);
    static void AddArmor(int col);
    static void Regeniration();
    static void Regeniration(int ColHP);
    static void Die();

    static void describe(engine::ClassBuilder<FightSystem>& c);

private:
    // The template's name, for warnings about this fight.
    std::string fight_name() const;
};
