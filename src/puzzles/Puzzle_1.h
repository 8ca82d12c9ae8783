#pragma once
// The sliding-dot board: eight dots and a hole on three by three cells, shown as a looker's close-up.
// When every dot stands on its target the board wins, gives its item and ends the day.
#include "engine/animation/animator.h"
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Puzzle_1 : public engine::Behaviour {
public:
    static bool isMove;
    static int MapHolePositionX;
    static int MapHolePositionY;
    static int AnzahlRichtigDotPos;
    static engine::Ref<engine::Animator> anim;
    static bool isFocus;
    // Content.
    engine::ObjectRef WinSoundObj;
    const engine::Sprite* FertigKeySprite = nullptr;

    void on_created() override;
    void on_start() override;
    void on_press() override;
    void StartFocus();
    void EndLook();
    void StartWin();
    void Destroy();

    static void AddRichtigPos();
    static void RemoveRichtigPos();
    static bool Winverifikation();
    static void Win();

    static void describe(engine::ClassBuilder<Puzzle_1>& c);
};
