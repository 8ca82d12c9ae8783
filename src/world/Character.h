#pragma once
// The player's character: its state lives in class-level fields that the whole game reads and writes.
#include <optional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"
#include "engine/draw/sprite_renderer.h"

class Character : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef ComponentsObj;
    bool startUpDimention = false;
    bool startRightDimention = false;

    static bool isActive;
    static engine::Vec2 PosInMap;
    static engine::Vec2 FinalPosInMap;
    // None until the first walk is planned; "" when no step is left. The next step is the last letter.
    static std::optional<std::string> Way;
    static bool isUp;
    static bool isRight;
    static bool isDamage;
    static bool isClimb;
    static int ActiveClimbLevel;
    static bool PlatformUpdate;
    static int HP;
    static int MaxHP;
    static int Armor;
    static int MaxArmor;
    static int BlutIndex;
    static engine::Ref<Character> activeCharacter;
    static engine::ObjectRef tran;
    static engine::Ref<engine::Animator> anim;
    static engine::Ref<engine::SpriteRenderer> rend;
    static engine::ObjectRef SayPosObj;

    void on_created() override;
    void Init();

    static void Move();
    static void FinishMove();
    static void UpdatePosInMap();
    static void LookTo(engine::ObjectRef obj);
    static void LookTo(bool newUp, bool newRight);
    static void SetMoveCenter(engine::ObjectRef TranCenter);
    static bool СontiguousLocation(engine::ObjectRef CheckingObj);
    static void AvtoEvent(const std::string& tagName);
    static void Damage(int force);
    static void Die();
    static void StartClimb(engine::ObjectRef UpDot, engine::ObjectRef DownDot);
    static void EndClimb();

    static void describe(engine::ClassBuilder<Character>& c);

private:
    // Animation events reach the class-level operations through these.
    void a_Damage(int force) { Damage(force); }
    void a_Die() { Die(); }
    static void PlaceSayPos();
};
