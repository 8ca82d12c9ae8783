#pragma once
// The day's camera and the room change through doors: the camera's covering clip calls back into
// these operations at its key frames, and the pending transition waits in the class-level fields.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/reflect/registry.h"

class Kamera : public engine::Behaviour {
public:
    // Never cleared: each transition overwrites what it needs.
    static engine::ObjectRef Obj;
    static engine::ObjectRef NextRoom;
    static engine::ObjectRef SoundStep_1;
    static engine::ObjectRef SoundStep_2;
    static engine::ObjectRef NewChPosObj;
    static engine::Ref<engine::Animator> anim;
    static bool isTransition;
    static int CustomPlayerRichtung;

    void on_enabled() override { Init(); }
    void Init();

    static void SetFrontColor(bool NewIsWhite);
    static void SetBakgroundColor(engine::Color NewFonColor);
    // The room swap; also run by the day's scripted transitions.
    static void RoomTransition();
    static void DopInitInZimmer();
    // Turns the arriving character by a facing code (0 keeps the facing, 1 to 4 set it).
    static void ApplyFacing(int code, engine::SpriteRenderer* renderer);

    void a_StartRoomTransition();
    void a_CreateStep(int index);
    void a_RoomTransition() { RoomTransition(); }
    void a_EndRoomTransition();
    void PlayerRevitalization();

    static void describe(engine::ClassBuilder<Kamera>& c);
};
