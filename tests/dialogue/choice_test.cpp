// Choices and speakers: the choice panel's buttons, picking an option, branches, and panels that move
// between the participants of a dialogue.
#include "dialogue/dialogue_scene.h"

#include "dialogue/Brancher.h"

namespace {

using dialogue_test::DialogueScene;

// Adds the two openings that the choice tests share: a dialogue whose first phrase is being typed,
// and one that has been tapped on as far as its choice.
class ChoiceTest : public DialogueScene {
protected:
    // Writes the text as Nina's "Standart" branch, places the character and Nina on neighbouring
    // tiles and returns once the first phrase is being typed. The file has to exist before
    // SayStart. Nina is returned so that a test can read the branch a command gave her.
    Talker* start(const std::string& text) {
        write("Standart", text);
        make_character(1, 1);
        Talker* nina = make_talker(2, 1);
        frame();
        nina->SayStart();
        until_typing();
        return nina;
    }
    // Types the current phrase out and taps on, until a choice panel is open.
    void until_choice() {
        // Ten rounds are enough for these short texts. When no choice comes, the loop ends and the
        // caller's assert fails instead of the test hanging.
        for (int i = 0; i < 10 && !choice_panel(); ++i) {
            type_out();
            // The choice may open while the phrase is typed out, and then no tap is needed.
            if (!choice_panel()) tap_panel();
            frame();
        }
        frame();  // the panel's first frame fills the buttons
    }
};

TEST_F(ChoiceTest, TwoOptionsJumpOrEnd) {
    write("Yes", "Then come in.");
    // In the text "#" parts the phrases, "S)" opens a choice and "/" parts its options. "Will you
    // stay?" is phrase 0 and the choice is phrase 1, which is why SayIndex stays at 1 when the
    // speech panel is tapped below.
    start("Will you stay?#S) Yes {Yes}/No");
    until_choice();
    ASSERT_NE(choice_panel(), nullptr);
    EXPECT_TRUE(SayPanel::isSelection);
    EXPECT_EQ(option_label(option(1)), "Yes") << "without the space before its command";
    EXPECT_EQ(option_label(option(2)), "No");
    EXPECT_FALSE(option(3)->active_in_hierarchy());
    tap_panel();
    EXPECT_EQ(Talker::SayIndex, 1) << "taps on the speech panel wait for the choice";

    pick(1);
    EXPECT_FALSE(SayPanel::isSelection);
    EXPECT_TRUE(log_has("Option_1"));
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "Then come in.");
    EXPECT_EQ(Talker::ActiveBranchName, "Yes");
}

TEST_F(ChoiceTest, OptionWithoutCommandsEndsTheDialogue) {
    start("Will you stay?#S) Yes {Yes}/No");
    until_choice();
    pick(2);
    EXPECT_TRUE(log_has("Option_2"));
    // The dialogue is over as soon as the option is picked, while the panel still has its closing
    // animation to play, so the frames until it is gone are waited for separately.
    EXPECT_FALSE(Talker::ActiveSayTextList);
    until_closed();
    EXPECT_EQ(choice_panel(), nullptr);
    EXPECT_TRUE(Character::isActive);
}

TEST_F(ChoiceTest, ThreeOptionsMoveUpAndACommandOptionGoesOnAfterTheChoice) {
    // An option with "[B:Left]" gives the talker a new branch name but does not jump, so the
    // running dialogue goes on with the phrase after the choice.
    Talker* nina = start("Which way?#S) Left [B:Left]/Right [B:Right]/Wait#Good.");
    until_choice();
    ASSERT_TRUE(option(3)->active_in_hierarchy());
    // The template puts the first two buttons at heights 0 and -1. With a third option both stand
    // 1.12 higher: 0 + 1.12 = 1.12 and -1 + 1.12 = 0.12.
    EXPECT_NEAR(option(1)->local_position().y, 1.12f, 1e-4);
    EXPECT_NEAR(option(2)->local_position().y, 0.12f, 1e-4);
    EXPECT_EQ(option_label(option(3)), "Wait");
    pick(1);
    EXPECT_EQ(nina->BranchName, "Left");
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "Good.") << "the phrase after the choice";
}

TEST_F(ChoiceTest, EmptyJumpGoesToStandartAndJumpToChoiceOffersItAtOnce) {
    // The "Ask" branch starts with a choice, so it is offered as soon as "Let me ask" is typed
    // out, while JumpToBranch is still set. Picking "{}" then leads to "Standart" from its start,
    // and "Hello." is shown a second time.
    write("Ask", "S) Again {}/Stop");
    start("Hello.#Let me ask {Ask}");
    type_out();
    tap_panel();
    until_typing();
    type_out();
    frame();
    ASSERT_NE(choice_panel(), nullptr) << "a branch that opens with a choice offers it while the jump waits";
    EXPECT_TRUE(Talker::JumpToBranch);
    pick(1);
    until_typing();
    type_out();
    EXPECT_EQ(Talker::ActiveBranchName, "Standart");
    EXPECT_EQ(shown(), "Hello.");
}

TEST_F(ChoiceTest, ChoiceOfferedByAJumpIsNotShownAgainWhenTheJumpIsCarriedOut) {
    write("Ask", "S) Tea [B:Tea]/Coffee [B:Coffee]#Then sit down.");
    // The choice is phrase 0 of "Ask" and has been answered before the jump happens. Starting the
    // branch at phrase 0 would ask again, so the jump has to land on phrase 1, "Then sit down."
    Talker* nina = start("Let me ask {Ask}");
    type_out();
    frame();
    ASSERT_NE(choice_panel(), nullptr);
    pick(2);
    until_typing();
    type_out();
    EXPECT_EQ(nina->BranchName, "Coffee");
    EXPECT_EQ(Talker::ActiveBranchName, "Ask");
    EXPECT_EQ(shown(), "Then sit down.") << "the branch goes on after the choice it opened with";
}

TEST_F(ChoiceTest, BrancherCommandSwitchesTheTalkersOfItsList) {
    // The character after "B" is matched with IndexBrancher, here '2'. The Brancher sits on Nina,
    // but only the talkers in RebranchObjs get the new branch, so the test looks at Olga.
    write("Standart", "Off you go.[B2]");
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    Talker* olga = make_talker(3, 2, "Olga");
    auto* brancher = nina->object().add_component<Brancher>();
    brancher->IndexBrancher = u'2';
    brancher->NewBranchName = "Gone";
    brancher->RebranchObjs = {olga->object().ref()};
    frame();
    nina->SayStart();
    until_typing();
    type_out();
    EXPECT_EQ(olga->BranchName, "Gone");
    EXPECT_TRUE(log_has("Rebranch!"));
}

TEST_F(ChoiceTest, ButtonsGrowWithTheirLabels) {
    struct Case {
        int length, size;
        const char* around;  // spaces written around the label, which are not its characters
    };
    // The steps lie at 20 and 40 characters: 20 gives size 1, 21 and 40 give 2, and 41 gives 3.
    // The last two cases add spaces on both sides, so 40 letters take up 44 characters in the file
    // and still give size 2.
    for (const Case c : {Case{20, 1, ""}, Case{21, 2, ""}, Case{41, 3, ""}, Case{20, 1, " "}, Case{40, 2, "  "}}) {
        SCOPED_TRACE(testing::Message() << c.length << " with \"" << c.around << "\" around");
        // Each case needs a new room. The framework has already called SetUp once and calls
        // TearDown once more at the end, so this pair in between keeps the calls balanced.
        TearDown();
        SetUp();
        // The "[A1]" command ends the label, so the spaces before it belong to the text around the
        // label and have to be trimmed.
        start("Choose.#S) " + std::string(c.around) + std::string(static_cast<std::size_t>(c.length), 'x') + c.around +
              "[A1]/b");
        until_choice();
        frame();
        EXPECT_EQ(option(1)->get_component<engine::Animator>()->get_integer("Size"), c.size);
    }
}

TEST_F(ChoiceTest, ReleaseAfterLeavingTheButtonPicksNothing) {
    start("Sure?#S) Yes {Yes}/No");
    until_choice();
    engine::Object* yes = option(1);
    const engine::Vec2 on = yes->position().xy();
    // Ten units away on both axes is well outside a button of 3 by 0.8.
    const engine::Vec2 off = on + engine::Vec2{10, 10};
    // Press, move and release each get a frame of their own, so the button's look can be checked
    // between them.
    engine::run_frame(scene, {0.05f, {{engine::PointerPhase::press, on}}});
    EXPECT_TRUE(yes->get_component<engine::Animator>()->get_bool("Down")) << "pressed look";
    engine::run_frame(scene, {0.05f, {{engine::PointerPhase::move, off}}});
    // The pressed look ends when the pointer leaves the button and does not wait for the release.
    EXPECT_FALSE(yes->get_component<engine::Animator>()->get_bool("Down"));
    engine::run_frame(scene, {0.05f, {{engine::PointerPhase::release, off}}});
    EXPECT_NE(choice_panel(), nullptr);
    EXPECT_TRUE(SayPanel::isSelection);
    EXPECT_EQ(count_named("Click(Clone)"), 1);
}

TEST_F(ChoiceTest, PrefixesMovePanelsBetweenParticipants) {
    write("Standart", "1) Hello?#0) Hi.#0) Again.");
    engine::Object* vera = make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    // The number before ")" is an index into this list. Entry 0 is Nina, and the null entry 1
    // stands for the character, so "1) Hello?" belongs to Vera.
    nina->Talkers = {nina->object().ref(), nullptr};
    frame();
    nina->SayStart();
    frame();
    // In the first frame the panel still stands at Nina, who was spoken to; only afterwards does
    // it move to the speaker of the first phrase.
    EXPECT_EQ(SayPanel::activeSayPanel->object().position().xy(), nina->object().find_child("SayPos")->position().xy());
    until_typing();
    EXPECT_EQ(Talker::ActiveTalkObj, vera->ref()) << "the first panel gave way to the speaker of phrase 0";
    EXPECT_EQ(SayPanel::activeSayPanel->object().position().xy(), Character::SayPosObj->position().xy());
    type_out();
    EXPECT_EQ(shown(), "Hello?");

    tap_panel();
    EXPECT_EQ(panels(), 2) << "the old panel disappears while the new one appears";
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "Hi.");
    // Kept only to compare addresses. The panel it points to is on its way out after the tap, so
    // it must not be read through this pointer.
    const engine::Object* second = &SayPanel::activeSayPanel->object();
    tap_panel();
    until_typing();
    EXPECT_NE(&SayPanel::activeSayPanel->object(), second) << "a prefix opens a new panel even for the same speaker";
    EXPECT_EQ(Talker::indexTalker, 0);
}

TEST_F(ChoiceTest, PrefixThatNamesNobodyStaysWithTheSpeaker) {
    // With two participants the valid indices are 0 and 1, so "7)" names nobody, and "Plain." has
    // no number at all. Both phrases are still shown, without a prefix and with a log message
    // each, and the tap after the third phrase ends the dialogue.
    write("Standart", "0) Hi.#7) Who?#Plain.");
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    nina->Talkers = {nina->object().ref(), nullptr};
    frame();
    nina->SayStart();
    until_typing();
    type_out();
    tap_panel();
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "Who?");
    EXPECT_TRUE(log_has("names no participant"));
    tap_panel();
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "Plain.");
    EXPECT_TRUE(log_has("without speaker prefix in a dialogue of several"));
    tap_panel();
    EXPECT_FALSE(Talker::ActiveSayTextList);
}

}  // namespace
