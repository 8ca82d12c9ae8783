/*
 * Compares the symbol on the pressed button with the one Puzzle_3 currently wants. A right tap
 * raises the shared score and a wrong one resets it, while the flashing symbol's animator plays
 * the answer. Seven right taps in a row from a score of zero finish the puzzle.
 */
#include "puzzles/Puzzle3_Button.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "puzzles/BlickSumbol.h"
#include "puzzles/Puzzle_3.h"

// Static, so all these buttons share the two colours and a change affects every one.
engine::Color Puzzle3_Button::DownColor{0.8f, 0.8f, 0.8f, 1.0f};
engine::Color Puzzle3_Button::NormColor{1.0f, 1.0f, 1.0f, 1.0f};

void Puzzle3_Button::on_created() {
    rend = object().get_component<engine::SpriteRenderer>();
}

void Puzzle3_Button::on_press() {
    down = true;
    enter = true;
    if (rend) rend->color = DownColor;
    CheckWin();
}

void Puzzle3_Button::on_release() {
    if (!down) return;
    down = false;
    if (rend) rend->color = NormColor;
}

void Puzzle3_Button::ButtonEvent() {
    CheckWin();
}

void Puzzle3_Button::CheckWin() {
    engine::Object* symbolObject = object().child(0);
    auto* symbol = symbolObject ? symbolObject->get_component<engine::SpriteRenderer>() : nullptr;
    // Sprites are compared by pointer, so the button must use the very same sprite object. A
    // button without a symbol counts as wrong.
    if (!symbol || symbol->sprite != Puzzle_3::NeededSumbol) {
        if (BlickSumbol::anim) BlickSumbol::anim->set_trigger("Lose");
        Puzzle_3::Score = 0;
        if (SoundError) engine::instantiate(SoundError);
        return;
    }
    if (BlickSumbol::anim) BlickSumbol::anim->set_trigger("Win");
    Puzzle_3::Score += 1;
    // Right taps after the finish count on in silence: the sounds end at the seventh.
    const auto k = static_cast<std::size_t>(Puzzle_3::Score);
    // The score is already raised: from zero, the first right tap plays SoundWin[1] and the
    // seventh SoundWin[7], which needs eight entries.
    if (k < SoundWin.size() && SoundWin[k]) engine::instantiate(SoundWin[k]);
    // Holds for each right tap from the seventh on, so Finish is set again until a wrong tap
    // resets the score.
    if (Puzzle_3::Score > 6) {
        engine::Object* o = &object();
        for (int i = 0; i < 3 && o; ++i) o = o->parent();
        if (o) {
            if (auto* a = o->get_component<engine::Animator>()) a->set_trigger("Finish");
        }
    }
}

void Puzzle3_Button::describe(engine::ClassBuilder<Puzzle3_Button>& c) {
    c.field("SoundWin", &Puzzle3_Button::SoundWin);
    c.field("SoundError", &Puzzle3_Button::SoundError);
    c.field("down", &Puzzle3_Button::down);
    c.field("enter", &Puzzle3_Button::enter);
    c.class_field("DownColor", &Puzzle3_Button::DownColor);
    c.class_field("NormColor", &Puzzle3_Button::NormColor);
}
