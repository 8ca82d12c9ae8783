// Typing a phrase: timing, the comma pause, the typing sound, a tap that completes, the next tap,
// commands and branch jumps as they are reached, and the faults that must not stall a dialogue.
#include "dialogue/dialogue_scene.h"

#include "dialogue/dialogue_links.h"
#include "rooms/Kamera.h"
#include "rooms/Portal.h"
#include "rooms/PortalNoFlower.h"

namespace {

using dialogue_test::DialogueScene;

// The tests write a dialogue file, let one talker begin it and then drive frames and taps while
// watching the label, the shared dialogue state and the log. A character and the talker Nina stand
// on neighbouring tiles, so no walking is involved. The dialogue's state is static, so checks can
// read it without holding the panel.
class SayTextTest : public DialogueScene {
protected:
    // Writes the file before SayStart, which reads it, and runs a frame first so the new objects
    // have started. On return typing is about to show letters or already does.
    Talker* start(const std::string& text, const std::string& branch = "Standart") {
        write(branch, text);
        make_character(1, 1);
        Talker* nina = make_talker(2, 1);
        // Nina takes entry zero and so speaks first; the empty entry is left for the player's
        // character.
        nina->Talkers = {nina->object().ref(), nullptr};
        frame();
        nina->SayStart();
        until_typing();
        return nina;
    }
    engine::Animator& talker_anim(Talker* t) const { return *t->object().get_component<engine::Animator>(); }
};

TEST_F(SayTextTest, CommaPausesElevenStepsAndSilencesTheSpeaker) {
    Talker* nina = start("Hi, you");
    // Far finer than a typing step, so the measured times overshoot by little and the bounds below
    // can be tight.
    constexpr float dt = 0.002f;
    auto time_until = [&](const std::string& text) {
        float t = 0;
        // Gives up after two seconds, so a text that never comes fails the checks instead of
        // hanging the test.
        while (shown() != text && t < 2) {
            frame(dt);
            t += dt;
        }
        return t;
    };
    // The time to the first letter is thrown away; measuring starts at a letter boundary, so the
    // next wait covers one whole letter.
    time_until("H");
    const float letter = time_until("Hi");
    time_until("Hi,");
    EXPECT_TRUE(SayText::activeSayText->SayPouse);
    EXPECT_FALSE(talker_anim(nina).get_bool("Say")) << "the speaker is quiet during the pause";
    const float pause = time_until("Hi, ");
    EXPECT_GT(letter, nina->StartSpeed);
    EXPECT_LT(letter, 2 * nina->StartSpeed);
    // A plain letter takes one step plus the overshoot, the character after a comma eleven steps
    // plus the overshoot.
    EXPECT_GT(pause, 11 * nina->StartSpeed);
    EXPECT_LT(pause, 12 * nina->StartSpeed);
    EXPECT_TRUE(talker_anim(nina).get_bool("Say"));
    type_out();
    EXPECT_EQ(shown(), "Hi, you");
    EXPECT_FALSE(talker_anim(nina).get_bool("Say")) << "quiet after the phrase";
}

TEST_F(SayTextTest, TypingSoundComesWithEverySecondShownLetter) {
    // The command and the "/" sit between letters to show that only shown letters are counted: of
    // H, e, l, l, o the sounds fall on H, the first l of neither pair but the third letter, and o.
    start("H[M1]e/llo");
    type_out();
    EXPECT_EQ(shown(), "Hello");
    EXPECT_EQ(count_named("Blip(Clone)"), 3) << "1st, 3rd and 5th letter; commands and skips make none";
}

TEST_F(SayTextTest, TapCompletesWithoutSoundsAndNextTapContinues) {
    start("One, two, three.#Next one.");
    frames(2);
    // Taken just before the tap, so any sound made by the fill would raise the later count.
    const int sounds = count_named("Blip(Clone)");
    tap_panel();
    EXPECT_EQ(shown(), "One, two, three.");
    EXPECT_FALSE(SayText::Appearance);
    // The index already names the phrase to come while the first is still on show.
    EXPECT_EQ(Talker::SayIndex, 1);
    EXPECT_EQ(count_named("Blip(Clone)"), sounds) << "the instant fill makes no sound";
    tap_panel();
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "Next one.");
    EXPECT_EQ(Talker::SayIndex, 2) << "after the last phrase the index equals the list's length";
}

// The fill must start behind "0) " even when typing has not yet stepped over it.
TEST_F(SayTextTest, TapBeforeTheFirstLetterDoesNotShowThePrefix) {
    start("0) Straight away.");
    tap_panel();
    EXPECT_EQ(shown(), "Straight away.");
}

TEST_F(SayTextTest, PhraseWithoutSpaceOrStopIsAddedBehindThePrevious) {
    // "Well" is replaced because "..." holds a full stop; "hm" holds neither a space nor a stop
    // and so joins the text already there.
    start("Well#...#hm");
    type_out();
    tap_panel();
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "...") << "a phrase with \".\" starts a fresh label";
    tap_panel();
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "...hm");
}

TEST_F(SayTextTest, SemicolonEndsTheDialogueTypedOrFilled) {
    for (bool tap_during : {false, true}) {
        SCOPED_TRACE(tap_during ? "tap during typing" : "typed");
        // Rebuilds the fixture by hand, because the second pass needs a fresh scene and the first
        // has used this one up.
        TearDown();
        SetUp();
        start("Enough; hidden");
        if (tap_during) tap_panel();
        type_out(100);
        EXPECT_FALSE(Talker::ActiveSayTextList);
        EXPECT_EQ(shown().find("hidden"), std::string::npos);
        until_closed();
        EXPECT_EQ(panels(), 0);
        EXPECT_TRUE(Character::isActive);
    }
}

// A dialogue that starts a passage ("[C]", a door, a story passage) ends while the passage runs: its
// panel going away must not hand Vera back before the passage has set up the new room.
TEST_F(SayTextTest, APanelClosingDuringAPassageLeavesVeraHeld) {
    struct Case {
        const char* passage;
        // Points at the passage's static flag, so one loop body can raise any of the three. It is
        // lowered at the end of each case, since a static would stay raised for whatever runs
        // next.
        bool* flag;
    };
    for (const Case& c :
         {Case{"portal", &Portal::isTransition}, Case{"portal without flower", &PortalNoFlower::isTransition},
          Case{"door", &Kamera::isTransition}}) {
        SCOPED_TRACE(c.passage);
        TearDown();
        SetUp();
        start("Come with me;");
        *c.flag = true;
        // Set by hand, as no real passage runs here; the closing panel must leave it as it is.
        Character::isActive = false;
        type_out(100);
        until_closed();
        EXPECT_EQ(panels(), 0);
        EXPECT_FALSE(Character::isActive);
        *c.flag = false;
    }
}

TEST_F(SayTextTest, CommandsActOnTheTalkerAsTheyAreReached) {
    // The three commands leave their marks in different places: the animator's option, the branch
    // for next time and the talker's status. None of them may appear in the text.
    Talker* nina = start("0) Yes[A2][B:Night][M4]!");
    type_out();
    EXPECT_EQ(shown(), "Yes!");
    EXPECT_EQ(talker_anim(nina).get_integer("OptionIndex"), 2);
    EXPECT_EQ(nina->BranchName, "Night") << "the next dialogue starts there";
    EXPECT_EQ(Talker::ActiveBranchName, "Standart") << "the running one stays in its branch";
    EXPECT_EQ(nina->Status, 4);
}

TEST_F(SayTextTest, UnknownLettersAndMissingBehavioursWarnAndReadingGoesOn) {
    // Every command here fails in its own way: an unknown letter, a talker without a Looker, no
    // box registered, no Brancher of that index. The letters between them prove that reading
    // resumed after each one.
    start("a[a1]b[L]c[E2]d[B7]e");
    type_out();
    EXPECT_EQ(shown(), "abcde");
    EXPECT_TRUE(log_has("Событие не найдено!"));
    EXPECT_TRUE(log_has("Looker is missing on Day_T/Hall/Tile_2_1/Nina"));
    EXPECT_TRUE(log_has("It's E!"));
    EXPECT_TRUE(log_has("Box is missing"));
    EXPECT_TRUE(log_has("a Brancher with index \"7\" is missing"));
    EXPECT_TRUE(log_has("Dialoge/Day_T/Hall/Nina/Standart/en_US.txt:1")) << "warnings name file and line";
}

TEST_F(SayTextTest, DayEndCommandEndsDialogueThenCallsTheDayEndWithItsFork) {
    // A value "[F1]" can't produce, so the 1 expected later shows that the callback ran.
    int fork = -5;
    std::string said;
    // Reads the label and the dialogue state at the moment of the call, as the order of ending and
    // calling can't be seen afterwards.
    dialogue_links().end_day = [&](engine::Object&, int f) {
        fork = f;
        said = shown();
        EXPECT_FALSE(Talker::ActiveSayTextList) << "the dialogue has ended first";
        return true;
    };
    start("Sleep now.[F1] never");
    type_out();
    // The callback refers to this test's local variables and must be gone before they are.
    dialogue_links().end_day = nullptr;
    EXPECT_EQ(fork, 1);
    for (const char* line : {">>> 0", ">>> 1", "frokIndex = 1", ">>> 2"}) EXPECT_TRUE(log_has(line)) << line;
    EXPECT_EQ(said, "Sleep now.");
}

TEST_F(SayTextTest, BoxEventReachesTheRegisteredBoxAndAFightEndsTheDialogue) {
    int opened = 0;
    dialogue_links().open_box = [&](engine::Object& talker) {
        ++opened;
        return talker.name() == "Nina";
    };
    // The box opens in mid-phrase and typing goes on, whereas the fight ends the dialogue with "
    // x" unread.
    start("Take it.[E2] Go[T] x");
    type_out();
    dialogue_links().open_box = nullptr;
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log_has("Атака!"));
    EXPECT_TRUE(log_has("Attaker is missing")) << "no fights yet: a warning, and the dialogue still ends";
    EXPECT_FALSE(Talker::ActiveSayTextList);
}

TEST_F(SayTextTest, BranchJumpContinuesInTheNewBranchAfterTheNextTap) {
    // The new branch's file has to exist before the tap that loads it. Its first phrase starts
    // with "S" but lacks the ")" that makes a choice.
    write("Yard", "So, the yard.#Second.");
    start("Go {Yard}");
    type_out();
    EXPECT_EQ(shown(), "Go ");
    // The jump is only noted when typing reaches it; the flag stays up until the next tap moves
    // into the branch.
    EXPECT_TRUE(Talker::JumpToBranch);
    EXPECT_EQ(Talker::ActiveBranchName, "Yard");
    EXPECT_EQ(choice_panel(), nullptr) << "a first phrase beginning \"So\" is no choice";
    tap_panel();
    EXPECT_FALSE(Talker::JumpToBranch);
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "So, the yard.");
    EXPECT_EQ(Talker::ActiveFile, "Dialoge/Day_T/Hall/Nina/Yard/en_US.txt");
    tap_panel();
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "Second.") << "phrase 0 of the new branch is shown exactly once";
}

TEST_F(SayTextTest, JumpToAMissingBranchEndsTheDialogueAtTheNextTap) {
    // No file is written for "Nowhere", so the jump itself succeeds and the loading at the tap is
    // what fails.
    start("Off we go {Nowhere}");
    type_out();
    tap_panel();
    EXPECT_FALSE(Talker::ActiveSayTextList);
    EXPECT_TRUE(log_has("Dialoge/Day_T/Hall/Nina/Nowhere/en_US.txt"));
    until_closed();
    EXPECT_TRUE(Character::isActive);
}

TEST_F(SayTextTest, EmptyPhrasesArePassedOverWithAWarning) {
    start("First.\n\nLast.\n");
    type_out();
    tap_panel();
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "Last.");
    EXPECT_TRUE(log_has("an empty phrase is passed over (Dialoge/Day_T/Hall/Nina/Standart/en_US.txt:2)"));
    tap_panel();  // the final empty phrase is passed over and the dialogue ends
    EXPECT_FALSE(Talker::ActiveSayTextList);
}

TEST_F(SayTextTest, BubbleGrowsSoALongPhraseFits) {
    start("Short.");
    const float one_line = SayPanel::activeSayPanel->PanelObj->local_scale().y;
    Talker::SayEnd();
    // The old panel has to be gone before the next dialogue, or the measurements below could be
    // taken from it.
    until_closed();
    write("Standart",
          "This is a much longer phrase that cannot possibly stay on a single line of the bubble, so it "
          "wraps over several lines and the bubble grows to hold them all.");
    Talker* nina = Talker::activeTalker.get();
    nina->SayStart();
    until_typing();
    engine::Object* body = SayPanel::activeSayPanel->PanelObj.get();
    EXPECT_GT(body->local_scale().y, one_line * 1.5f);
    // The text's parent is stretched, so the text is shrunk by the same factor: at twice the
    // height its own scale would be 0.5, and the product stays 1.
    EXPECT_FLOAT_EQ(body->lossy_scale().y * body->child(0)->local_scale().y, 1.0f)
        << "the text keeps its size while the bubble grows";
    EXPECT_GE(label()->rect.y, 3 * 0.3f) << "the label is tall enough for the wrapped lines";
}

}  // namespace
