// The symbol-memory puzzle: the symbol and its turn from forced random values, runs of right and
// wrong taps, the finish at the seventh, and the close-up.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "puzzles/BlickSumbol.h"
#include "puzzles/FinalPuzzleSign.h"
#include "puzzles/LookObjPuzzle3.h"
#include "puzzles/Puzzle3_Button.h"
#include "puzzles/Puzzle_3.h"
#include "puzzles/puzzle_scene.h"
#include "world/Looker.h"

namespace {

// Builds the symbol puzzle with its close-up, the blinking symbol and eight buttons. A draw
// through Puzzle_3 stores the wanted sprite in the static NeededSumbol; a tapped button is right
// when its own symbol is that one, and it raises or clears the static Score. Tests force the
// random values so that they know which symbol is wanted.
class Symbols : public puzzle_test::PuzzleScene {
protected:
    void SetUp() override {
        PuzzleScene::SetUp();
        for (int k = 0; k < 8; ++k) {
            engine::Sprite s;
            s.name = "sym:" + std::to_string(k);
            engine::assets().add_sprite(s);
        }
        // Puzzle / LookObj / PuzzleImage / BlickSumbol, and the buttons three levels below "Board".
        puzzle = make("Puzzle", nullptr);
        puzzle->add_component<Looker>();
        p3 = puzzle->add_component<Puzzle_3>();
        for (int k = 0; k < 8; ++k) p3->Symbols.push_back(symbol(k));
        engine::Object* panel = make("LookObj", puzzle);
        panelAnim = animated(panel);
        look = panel->add_component<LookObjPuzzle3>();
        engine::Object* image = make("PuzzleImage", panel);
        blick = make("BlickSumbol", image);
        blick->add_component<engine::SpriteRenderer>();
        blickAnim = animated(blick);
        blick->add_component<BlickSumbol>();
        engine::Object* board = make("Board", panel);
        boardAnim = animated(board);
        engine::Object* row = make("Row", board);
        engine::Object* cell = make("Cell", row);
        for (int k = 0; k < 8; ++k) {
            engine::Object* b = make("Button_" + std::to_string(k), cell);
            b->add_component<engine::SpriteRenderer>();
            auto* button = b->add_component<Puzzle3_Button>();
            // The sounds are numbered by the length of the run: the sixth right tap in a row plays
            // Win_6 and the seventh Win_7.
            for (int s = 0; s < 8; ++s) button->SoundWin.push_back(sound("Win_" + std::to_string(s)));
            button->SoundError = sound("Error");
            engine::Object* face = make("Face", b);
            // The symbol a button stands for is the sprite on its child, so button k answers
            // symbol k.
            face->add_component<engine::SpriteRenderer>()->sprite = symbol(k);
            face->set_active(true);
            b->set_active(true);
            buttons[k] = button;
        }
        // The inner objects are switched on after the buttons exist, the panel after them and the
        // puzzle last, so nothing goes live in a half-built tree.
        for (engine::Object* o : {image, blick, board, row, cell, panel}) o->set_active(true);
        puzzle->set_active(true);
        frame();
    }
    static const engine::Sprite* symbol(int k) { return engine::assets().sprite("sym:" + std::to_string(k)); }
    // Shows symbol k, turned by a quarter.
    void show(int k) {
        // The first value lies in the middle of the k-th eighth, away from the borders: k = 2
        // gives 0.3125, between 0.25 and 0.375. The second, 0.1, lies in the first third and gives
        // the turn of 90 degrees.
        engine::random::force_next_floats({(static_cast<float>(k) + 0.5f) / 8.0f, 0.1f});
        blick->get_component<BlickSumbol>()->StartAppearance();
    }

    engine::Object* puzzle = nullptr;
    Puzzle_3* p3 = nullptr;
    engine::Animator* panelAnim = nullptr;
    LookObjPuzzle3* look = nullptr;
    engine::Object* blick = nullptr;
    engine::Animator* blickAnim = nullptr;
    engine::Animator* boardAnim = nullptr;
    Puzzle3_Button* buttons[8] = {};
};

TEST_F(Symbols, TheDrawChoosesTheSymbolAndItsTurn) {
    struct Case {
        float r, r2;
        int symbol;
        float rotation;
    };
    // A border belongs to the symbol below it: 0.125 still gives symbol 0, and the next step up
    // gives symbol 1. In the same way 0.5 gives 3 and 1.0 gives 7, so the top of the range stays
    // inside the eight symbols.
    const float justAbove = 0.125f + 1e-6f;
    const Case cases[] = {
        {0.0f, 0.0f, 0, 90}, {0.125f, 0.33f, 0, 90}, {justAbove, 0.5f, 1, 180},
        {0.5f, 0.66f, 3, 180}, {0.875f, 0.9f, 6, 270}, {1.0f, 1.0f, 7, 270},
    };
    for (const Case& c : cases) {
        engine::log::clear_capture();
        // The values are used in this order, the first for the symbol and the second for the turn,
        // which is 90, 180 or 270 degrees by thirds.
        engine::random::force_next_floats({c.r, c.r2});
        p3->UpdateBlickSprite();
        EXPECT_TRUE(logged("OP " + std::to_string(c.symbol))) << c.r;
        EXPECT_EQ(Puzzle_3::NeededSumbol, symbol(c.symbol)) << c.r;
        EXPECT_EQ(blick->get_component<engine::SpriteRenderer>()->sprite, symbol(c.symbol)) << c.r;
        EXPECT_EQ(blick->local_rotation(), c.rotation) << c.r2;
    }
}

TEST_F(Symbols, SevenRightInARowFinishAndAWrongTapStartsOver) {
    for (int i = 0; i < 6; ++i) {
        show(i);
        buttons[i]->on_press();
        buttons[i]->on_release();
    }
    EXPECT_EQ(Puzzle_3::Score, 6);
    EXPECT_EQ(copies("Win_6"), 1);
    EXPECT_TRUE(puzzle_test::PuzzleScene::fired(blickAnim, "Win"));
    // Symbol 2 is wanted and button 3 is tapped, so the run of six drops to 0 and not to 5.
    show(2);
    buttons[3]->on_press();
    EXPECT_EQ(Puzzle_3::Score, 0);
    EXPECT_EQ(copies("Error"), 1);
    EXPECT_TRUE(puzzle_test::PuzzleScene::fired(blickAnim, "Lose"));
    EXPECT_FALSE(puzzle_test::PuzzleScene::fired(boardAnim, "Finish"));
    // The new run goes from symbol 7 down to 1. Finish must stay unfired through the first six
    // taps, which shows that the six right taps before the mistake no longer count.
    for (int i = 0; i < 7; ++i) {
        show(7 - i);
        buttons[7 - i]->on_press();
        if (i < 6) {
            EXPECT_FALSE(puzzle_test::PuzzleScene::fired(boardAnim, "Finish")) << i;
        }
    }
    EXPECT_TRUE(puzzle_test::PuzzleScene::fired(boardAnim, "Finish"));
    EXPECT_EQ(copies("Win_7"), 1);
    // Past the seventh the run counts on without a sound of its own.
    show(0);
    buttons[0]->on_press();
    EXPECT_EQ(Puzzle_3::Score, 8);
}

TEST_F(Symbols, TheTurnDoesNotMatterAndThePressedTintLastsUntilTheRelease) {
    // 0.3 falls in the third eighth and wants symbol 2; 0.9 turns it by 270 degrees. Button 2
    // shows the same sprite without that turn and is still right.
    engine::random::force_next_floats({0.3f, 0.9f});
    p3->UpdateBlickSprite();
    EXPECT_EQ(blick->local_rotation(), 270.0f);
    auto* rend = buttons[2]->object().get_component<engine::SpriteRenderer>();
    buttons[2]->on_press();
    EXPECT_EQ(Puzzle_3::Score, 1);
    EXPECT_EQ(rend->color, Puzzle3_Button::DownColor);
    // Leaving the button does not end the pressed look; the colour goes back on the release.
    buttons[2]->on_pointer_leave();
    EXPECT_EQ(rend->color, Puzzle3_Button::DownColor);
    buttons[2]->on_release();
    EXPECT_EQ(rend->color, Puzzle3_Button::NormColor);
}

TEST_F(Symbols, TheCloseUpHidesTheSymbolOnCloseAndKeepsTheRun) {
    // Sets a run in progress directly, so the last check on Score can show that closing keeps it,
    // unlike the sequence puzzle, which empties its input.
    Puzzle_3::Score = 4;
    look->on_press();
    EXPECT_FALSE(puzzle_test::PuzzleScene::fired(blickAnim, "Disappearance")) << "not yet open";
    look->StartFocus();
    look->on_press();
    EXPECT_TRUE(puzzle_test::PuzzleScene::fired(blickAnim, "Disappearance"));
    EXPECT_FALSE(panelAnim->get_bool("Look"));
    // Set after the closing tap, so that it must be EndLook() that returns control.
    Character::isActive = false;
    look->EndLook();
    EXPECT_TRUE(Character::isActive);
    EXPECT_EQ(Puzzle_3::Score, 4);

    // The sign is given no reference to an animator. It is placed below the panel, and its tap
    // fires "Add" on the animator there.
    engine::Object* sign = make("Sign", &look->object());
    sign->add_component<FinalPuzzleSign>();
    sign->set_active(true);
    sign->get_component<FinalPuzzleSign>()->on_press();
    EXPECT_TRUE(puzzle_test::PuzzleScene::fired(panelAnim, "Add"));
}

}  // namespace
