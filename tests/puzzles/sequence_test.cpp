// The button-sequence puzzle: sequences right, wrong and too long; buttons that act on the press and
// again on coming back; the check button's release lines; the close-up's closing.
#include <gtest/gtest.h>

#include "puzzles/LookObj_Puzzle_2.h"
#include "puzzles/Puzzle2_CheckButton.h"
#include "puzzles/Puzzle2_TopButton.h"
#include "puzzles/Puzzle_2.h"
#include "puzzles/puzzle_scene.h"
#include "staging/Reposer.h"
#include "world/Looker.h"

namespace {

// Builds the sequence puzzle with four digit buttons, a check button, and one visible effect for
// each of the two answers. The digit buttons append to the static Puzzle_2::BuildCombination; the
// check button has it compared and emptied. A right answer plays the win sound and closes the
// close-up, then opens the barrier for answer 0 or swaps the crate for the shelf for answer 1.
class Sequence : public puzzle_test::PuzzleScene {
protected:
    void SetUp() override {
        PuzzleScene::SetUp();
        for (const char* k : {"up", "down"}) {
            engine::Sprite s;
            s.name = std::string("p2:") + k;
            engine::assets().add_sprite(s);
        }
        barrier = make("Barrier", nullptr);
        barrierAnim = animated(barrier);
        barrier->set_active(true);
        puzzle = make("Puzzle", nullptr);
        puzzle->add_component<Looker>();
        p2 = puzzle->add_component<Puzzle_2>();
        p2->openningBariers = {barrier};
        p2->soundWinObj = sound("Win");
        // The second answer's replacement: the crate goes, the open shelf comes.
        crate = make("Crate", nullptr);
        crate->set_active(true);
        shelf = make("Shelf", nullptr);
        // IndexRepos ties the swap to the answer with index 1. The shelf is left inactive by
        // make(), so its active state tells whether the swap has happened.
        auto* reposer = puzzle->add_component<Reposer>();
        reposer->IndexRepos = 1;
        reposer->OldObjects = {crate};
        reposer->NewObjects = {shelf};
        engine::Object* panel = make("LookObj", puzzle);
        panelAnim = animated(panel);
        look = panel->add_component<LookObj_Puzzle_2>();
        for (int i = 1; i <= 4; ++i) {
            engine::Object* b = make("Button_" + std::to_string(i), panel);
            b->add_component<engine::SpriteRenderer>();
            auto* t = b->add_component<Puzzle2_TopButton>();
            t->IndexButton = i;
            t->SleepSprite = sprite("up");
            t->DownSprite = sprite("down");
            t->SoundClickObj = sound("Click");
            b->set_active(true);
            buttons[i] = t;
        }
        engine::Object* c = make("Check", panel);
        c->add_component<engine::SpriteRenderer>();
        check = c->add_component<Puzzle2_CheckButton>();
        check->SleepSprite = sprite("up");
        check->DownSprite = sprite("down");
        c->set_active(true);
        // The panel and then the puzzle are switched on last, when the buttons below them are
        // complete, and one frame runs before the test begins.
        panel->set_active(true);
        puzzle->set_active(true);
        frame();
    }
    static const engine::Sprite* sprite(const char* k) { return engine::assets().sprite(std::string("p2:") + k); }
    // Takes the digits 1 to 4, each turned into an index by subtracting '0'. Every button is
    // released before the next is pressed, and an empty string presses the check button alone.
    void press(const std::string& digits) {
        for (char d : digits) {
            buttons[d - '0']->on_press();
            buttons[d - '0']->on_release();
        }
        check->on_press();
        check->on_release();
    }

    engine::Object* crate = nullptr;
    engine::Object* shelf = nullptr;
    engine::Object* barrier = nullptr;
    engine::Animator* barrierAnim = nullptr;
    engine::Object* puzzle = nullptr;
    Puzzle_2* p2 = nullptr;
    engine::Animator* panelAnim = nullptr;
    LookObj_Puzzle_2* look = nullptr;
    // Indexed by the digit on the button, hence five places for four buttons; place 0 stays null.
    Puzzle2_TopButton* buttons[5] = {};
    Puzzle2_CheckButton* check = nullptr;
};

TEST_F(Sequence, SequencesRightWrongAndTooLong) {
    struct Case {
        const char* digits;
        int win;  // the answer's index, or -1
    };
    // Besides the two answers, the list holds the first answer with a digit too many (23141322)
    // and with its last digit missing (231413). A right beginning is thus not enough, and neither
    // is a right answer inside a longer run.
    const Case cases[] = {
        {"2314132", 0}, {"312443", 1}, {"1111", -1}, {"23141322", -1}, {"231413", -1}, {"", -1},
    };
    for (const Case& c : cases) {
        engine::log::clear_capture();
        // The swap is not undone between cases: once 312443 has shown the shelf it stays shown,
        // and the later wrong sequences must expect that.
        const bool restaged = shelf->active_self();
        // Both flags are set back by hand, so what is read after the check was caused by this
        // case.
        barrierAnim->set_bool("Open", false);
        panelAnim->set_bool("Look", true);
        // Copies of the sound from earlier cases are still counted, so the test compares the
        // growth and not the total.
        const int wins = copies("Win");
        press(c.digits);
        EXPECT_EQ(Puzzle_2::BuildCombination, "") << "every check starts the next attempt empty: " << c.digits;
        EXPECT_EQ(copies("Win"), wins + (c.win >= 0 ? 1 : 0)) << c.digits;
        // For a wrong sequence c.win is -1, and the line with -1 must not appear in the log at
        // all.
        EXPECT_EQ(logged("IndexWinCombination = " + std::to_string(c.win)), c.win >= 0) << c.digits;
        EXPECT_EQ(panelAnim->get_bool("Look"), c.win < 0) << "a right answer closes the close-up: " << c.digits;
        EXPECT_EQ(barrierAnim->get_bool("Open"), c.win == 0) << c.digits;
        EXPECT_EQ(shelf->active_self(), restaged || c.win == 1) << c.digits;
    }
    EXPECT_EQ(scene.find("Crate"), nullptr) << "replaced by the second answer";
}

TEST_F(Sequence, ButtonsActOnThePressAndAgainWhenThePointerComesBack) {
    Puzzle2_TopButton* b = buttons[3];
    auto* rend = b->object().get_component<engine::SpriteRenderer>();
    b->on_press();
    EXPECT_EQ(rend->sprite, sprite("down"));
    b->on_pointer_leave();
    EXPECT_EQ(rend->sprite, sprite("up"));
    // The button still counts as held after the pointer left, so coming back acts as a second
    // press: another 3 is added and another click sounds. The release then ends the hold, which is
    // why the next enter adds nothing.
    b->on_pointer_enter();
    b->on_release();
    EXPECT_EQ(rend->sprite, sprite("up"));
    EXPECT_EQ(Puzzle_2::BuildCombination, "33");
    EXPECT_EQ(copies("Click"), 2);
    b->on_pointer_enter();
    EXPECT_EQ(Puzzle_2::BuildCombination, "33") << "not pressed: coming over it does nothing";

    // The check button keeps its pressed look when the pointer slides off.
    auto* checkRend = check->object().get_component<engine::SpriteRenderer>();
    engine::log::clear_capture();
    // A release with no press before it takes the PM0 line; after a press, even if the pointer has
    // left in between, it takes PM1.
    check->on_release();
    EXPECT_TRUE(logged("PM0"));
    EXPECT_FALSE(logged("PM1"));
    check->on_press();
    check->on_pointer_leave();
    EXPECT_EQ(checkRend->sprite, sprite("down"));
    check->on_release();
    EXPECT_TRUE(logged("PM1"));
    EXPECT_EQ(checkRend->sprite, sprite("up"));
}

TEST_F(Sequence, ClosingTheCloseUpGivesControlBackAndClearsTheSequence) {
    // Control is taken away by hand, so that finding it true at the end shows EndLook() gave it
    // back.
    Character::isActive = false;
    panelAnim->set_bool("Look", true);
    look->on_press();
    EXPECT_TRUE(panelAnim->get_bool("Look")) << "not yet open: the tap is ignored";
    // Marks the close-up as open. Before this call a tap on the panel is ignored; after it, the
    // same tap lowers "Look".
    look->StartFocus();
    buttons[2]->on_press();
    buttons[1]->on_press();
    EXPECT_EQ(Puzzle_2::BuildCombination, "21");
    look->on_press();
    EXPECT_FALSE(panelAnim->get_bool("Look"));
    // Closing has two steps: the tap lowers "Look", and EndLook() has to follow it. After both,
    // control is back, the sequence is empty, the panel is inactive and isFocus is false.
    look->EndLook();
    EXPECT_TRUE(Character::isActive);
    EXPECT_EQ(Puzzle_2::BuildCombination, "");
    EXPECT_FALSE(look->object().active_self());
    EXPECT_FALSE(LookObj_Puzzle_2::isFocus);
}

}  // namespace
