// Starting and ending a dialogue: participants, the file a talker reads, markers, the character's
// control, and the faults that must not leave the player stuck.
#include "dialogue/dialogue_scene.h"

#include "dialogue/Brancher.h"
#include "engine/audio/sound_source.h"
#include "engine/services/device.h"
#include "music/FonMusic.h"
#include "rooms/Kamera.h"

namespace {

using dialogue_test::DialogueScene;

// Adds nothing to the shared scene but a suite name of its own. The tests start dialogues by a
// tap, by SayStart or by enabling a talker, then check who takes part, which file is read, and
// that Character::isActive returns once the panel is gone. Ending goes in two steps, first the
// phrase list and then the panel, so most tests wait for the panel to close before going on.
class TalkerTest : public DialogueScene {};

TEST_F(TalkerTest, TapNextToTalkerOpensPanelOverItAndLastTapGivesControlBack) {
    write("Standart", "Good evening.");
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    frame();
    ASSERT_TRUE(Character::isActive);

    // The character stands on the next tile, so the tap opens the dialogue at once instead of
    // starting a walk.
    tap(nina->object().position().xy());
    frame();  // the panel's first frame
    EXPECT_FALSE(Character::isActive);
    EXPECT_EQ(panels(), 1);
    EXPECT_EQ(nina->Talkers.size(), 1u) << "the character joins a talker with no participants";
    EXPECT_EQ(Talker::ActiveFile, "Dialoge/Day_T/Hall/Nina/Standart/en_US.txt");
    const engine::Vec3 say = Character::SayPosObj->position();
    // The panel takes x and y from the speaker's marker point but a fixed depth of -20.
    EXPECT_EQ(SayPanel::activeSayPanel->object().position(), (engine::Vec3{say.x, say.y, -20}))
        << "the first entry, the character, speaks first";

    type_out();
    EXPECT_EQ(shown(), "Good evening.");
    tap_panel();
    EXPECT_FALSE(Talker::ActiveSayTextList) << "the tap after the last phrase ends the dialogue";
    // Raised while the panel is disappearing and lowered again when it is gone, as the end of the
    // test checks.
    EXPECT_TRUE(SayPanel::isDestroyed);
    EXPECT_FALSE(Character::isActive) << "control comes back only when the panel is gone";
    tap_panel();  // taps on the disappearing panel do nothing
    until_closed();
    EXPECT_EQ(panels(), 0);
    EXPECT_TRUE(Character::isActive);
    EXPECT_FALSE(SayPanel::isDestroyed);
}

TEST_F(TalkerTest, TheBubbleSitsMidViewButNeverLeavesItsTailOutside) {
    // A bubble 5 units wide: its middle may lie up to 2.5 − 0.7 from the tail at the speaker.
    engine::Sprite bubble;
    bubble.w = 500;
    bubble.h = 100;
    // The template is changed before any dialogue starts, so that the panels opened later have the
    // wide bubble.
    panel_template->find_child("Back/Body")->get_component<engine::SpriteRenderer>()->sprite = &bubble;
    write("Standart", "Good evening.");
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    engine::Object* camera = scene.create_object("Camera");
    camera->add_component<Kamera>();
    struct Case {
        float cameraOffset;  // from the speaker, along x
        float bodyOffset;    // where the bubble's middle comes to lie, from the speaker
    };
    // The limit is 2.5 − 0.7 = 1.8 on either side. A camera 1.5 away is followed exactly and one
    // at 1.8 just reaches the limit, while 6 and -40 are held at 1.8 and -1.8.
    const Case cases[] = {{0, 0}, {1.5f, 1.5f}, {-1.8f, -1.8f}, {6, 1.8f}, {-40, -1.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.cameraOffset << " from the speaker");
        frame();
        const float speaker = Character::SayPosObj->position().x;
        // The camera moves before the tap, because the bubble is placed when the panel opens.
        camera->set_position({speaker + c.cameraOffset, 0, 0});
        tap(nina->object().position().xy());
        frame();
        ASSERT_EQ(panels(), 1);
        engine::Object& panel = SayPanel::activeSayPanel->object();
        const engine::Object* body = panel.find_child("Back/Body");
        EXPECT_NEAR(body->position().x - panel.position().x, c.bodyOffset, 1e-4f);
        EXPECT_NEAR(panel.find_child("SpriteSayVector")->position().x, speaker, 1e-4f) << "the tail stays put";
        // Each round finishes its dialogue and waits for the panel to go, so the next tap opens a
        // new one, placed for the new camera position.
        type_out();
        tap_panel();
        until_closed();
    }
}

TEST_F(TalkerTest, ADialogueDucksTheMusicAndRestoresItAtTheEnd) {
    write("Standart", "Good evening.");
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    // Created inactive so that the volume is already 0.8 when FonMusic starts and can take it as
    // the level to return to.
    engine::Object* theme = scene.create_object("Theme", nullptr, false);
    theme->set_tag("FonMusik");
    theme->add_component<engine::SoundSource>()->volume = 0.8f;
    theme->add_component<FonMusic>()->Speed = 2;
    theme->set_active(true);
    // Asks the component anew on each call, as the volume changes from frame to frame.
    auto volume = [&] { return theme->get_component<engine::SoundSource>()->volume; };
    frame();

    nina->SayStart();
    frame();
    EXPECT_FLOAT_EQ(volume(), 0.4f) << "half while she talks";
    type_out();
    tap_panel();
    // 'R' stands while the volume is on its way back; it turns to 'N' once the old level is
    // reached.
    EXPECT_EQ(theme->get_component<FonMusic>()->Status, u'R');
    until_closed();
    // The volume returns over several frames, so the test gives it time beyond the panel's
    // closing.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FLOAT_EQ(volume(), 0.8f);
    EXPECT_EQ(theme->get_component<FonMusic>()->Status, u'N');
}

TEST_F(TalkerTest, FarTalkerIsWalkedToAndTalksOnArrival) {
    write("Standart", "You came.");
    make_character(0, 1);
    Talker* nina = make_talker(3, 1);
    frame();
    tap(nina->object().position().xy());
    EXPECT_EQ(panels(), 0);
    // The tap on a talker three tiles away only remembers her as the goal; the dialogue waits for
    // the arrival.
    EXPECT_EQ(Map::Focus, nina->object().ref());
    walk_until_still();
    frame();
    EXPECT_EQ(panels(), 1) << "arriving next to the talker opens its dialogue";
}

TEST_F(TalkerTest, PlayerTakesFirstEmptyEntryAndFirstPanelOpensOverEntryZero) {
    write("Standart", "0) Hello.");
    engine::Object* vera = make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    Talker* other = make_talker(3, 2, "Olga");
    // The gap lies in the middle, so the character must fill index 1 and not be added at the end.
    // Entry zero is Olga although Nina is the one who starts, which keeps the two apart when the
    // panel's place is checked.
    nina->Talkers = {other->object().ref(), nullptr, nina->object().ref()};
    frame();
    nina->SayStart();
    frame();
    EXPECT_EQ(nina->Talkers[1], vera->ref());
    EXPECT_EQ(SayPanel::activeSayPanel->object().position().xy(), other->object().find_child("SayPos")->position().xy());
}

TEST_F(TalkerTest, BranchNamesPickTheFolderAndIgnoreReadsNothing) {
    write("Standart", "Default.");
    write("Evening", "Late.");
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    frame();

    struct Case {
        const char* branch;
        const char* file;  // "" when nothing is read
    };
    const Case cases[] = {
        {"", "Dialoge/Day_T/Hall/Nina/Standart/en_US.txt"},
        {"Evening", "Dialoge/Day_T/Hall/Nina/Evening/en_US.txt"},
        {"Ignore", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.branch);
        // Cleared so that an empty value afterwards means nothing was read, and not that an
        // earlier round's file was kept.
        Talker::ActiveFile.clear();
        // Raised before each start, so the false seen below is the work of SayStart.
        Character::isActive = true;
        nina->BranchName = c.branch;
        nina->SayStart();
        EXPECT_EQ(Talker::ActiveFile, c.file);
        EXPECT_FALSE(Character::isActive) << "Ignore leaves the tap to the object's other role";
        // "Ignore" opened no panel, so there is no dialogue to end in that round.
        if (*c.file) {
            Talker::SayEnd();
            until_closed();
        }
    }
    EXPECT_EQ(panels(), 0);
}

TEST_F(TalkerTest, MissingFileOrNamesLeavingTheFolderOpenNothingAndGiveControlBack) {
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    // Used as a folder name, ".." would lead the path out of the room's folder.
    Talker* sneaky = make_talker(3, 2, "..");
    frame();

    // No file has been written in this test, so the start fails while loading; control is back
    // when the call returns, without a frame in between.
    nina->SayStart();
    EXPECT_EQ(panels(), 0);
    EXPECT_TRUE(Character::isActive);
    EXPECT_TRUE(log_has("Dialoge/Day_T/Hall/Nina/Standart/en_US.txt")) << "the warning names the file";

    // A refused branch name is reported differently from a missing file, which shows that it is
    // turned down for its form.
    nina->BranchName = "../../secret";
    nina->SayStart();
    EXPECT_TRUE(log_has("is not a plain folder name"));
    EXPECT_EQ(panels(), 0);
    sneaky->SayStart();
    EXPECT_TRUE(log_has("the talker name \"..\""));
    EXPECT_TRUE(Character::isActive);
}

TEST_F(TalkerTest, EmptyLanguageIsChosenAtFirstLoadAndItsFileRead) {
    // Files in both languages exist, so reading the wrong one would show English text instead of
    // failing to load.
    write("Standart", "Добрый вечер.", "ru_RU");
    write("Standart", "Good evening.");
    engine::store().set_string(LangSystem::Key, "");
    engine::Device::set_language_override("ru");
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    frame();
    nina->SayStart();
    EXPECT_EQ(engine::store().get_string(LangSystem::Key), "ru_RU");
    EXPECT_EQ(Talker::ActiveFile, "Dialoge/Day_T/Hall/Nina/Standart/ru_RU.txt");
    until_typing();
    type_out();
    EXPECT_EQ(shown(), "Добрый вечер.");
    // Ends the override so that it can't decide the language of a later test.
    engine::Device::clear_language_override();
}

TEST_F(TalkerTest, MarkersHideDuringDialogueAndStatusReachesTheActiveMarker) {
    write("Standart", "Wait.[M2]");
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    frame();
    engine::Animator* marker = nina->object().find_child("SayPos/SayMetka")->get_component<engine::Animator>();

    // Called before any dialogue, when no marker is the active one: the talker remembers the
    // status but the animator keeps 0.
    nina->SetStatus(1);
    EXPECT_EQ(nina->Status, 1);
    EXPECT_EQ(marker->get_integer("Status"), 0) << "without a running dialogue only Status changes";

    nina->SayStart();
    // Starting the dialogue makes Nina's own marker the active one, which is how the later "[M2]"
    // finds its way to the animator.
    EXPECT_EQ(SayMetka::activeSayMetka.get(), nina->object().find_child("SayPos/SayMetka")->get_component<SayMetka>());
    until_typing();
    type_out();
    EXPECT_EQ(nina->Status, 2);
    EXPECT_EQ(marker->get_integer("Status"), 2) << "[M2] shows at once on the active marker";
}

TEST_F(TalkerTest, MarkerUnderTalkerDirectlyStillTakesItsStatus) {
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    nina->Status = 3;
    engine::Object* marker = nina->object().find_child("SayPos/SayMetka");
    // The marker normally sits two levels below the talker, under SayPos; moved up one level, it
    // must still find the talker and read the 3 from it.
    marker->set_parent(&nina->object());
    marker->get_component<SayMetka>()->SetStatus();
    EXPECT_EQ(marker->get_component<engine::Animator>()->get_integer("Status"), 3);
}

TEST_F(TalkerTest, BrancherSwitchesTalkersAndWarnsForObjectsWithoutOne) {
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    Talker* olga = make_talker(3, 2, "Olga");
    engine::Object* lamp = scene.create_object("Lamp", room);
    auto* brancher = nina->object().add_component<Brancher>();
    // The index is a character and not a number, matching the digit a command carries in the text.
    brancher->IndexBrancher = u'2';
    brancher->NewBranchName = "Later";
    // The lamp has no Talker and stands between the two who do, so Olga's new branch shows that
    // the loop went on after the warning.
    brancher->RebranchObjs = {nina->object().ref(), lamp->ref(), olga->object().ref()};
    // Set by hand because no dialogue runs here and FindBrancher, which is given only an index,
    // needs a talker to search.
    Talker::activeTalker = nina;
    ASSERT_EQ(Talker::FindBrancher(u'2'), brancher);
    EXPECT_EQ(Talker::FindBrancher(u'3'), nullptr);
    brancher->Rebranch();
    EXPECT_EQ(nina->BranchName, "Later");
    EXPECT_EQ(olga->BranchName, "Later");
    EXPECT_TRUE(log_has("У объекта Lamp отсутсвует компонент Talker!"));
}

TEST_F(TalkerTest, AutoSayTalksWhenEnabledAgainButNotDuringAPassage) {
    write("Standart", "Hi.");
    make_character(1, 1);
    Talker* nina = make_talker(2, 1);
    nina->AutoSay = true;
    frame();
    EXPECT_EQ(panels(), 1) << "an AutoSay talker speaks at its first frame";
    Talker::SayEnd();
    until_closed();

    engine::Object* circle = scene.create_object("Circle", room);
    // An object with this tag marks a passage in progress, and while it exists an enabled AutoSay
    // talker keeps silent.
    circle->set_tag("CogiTranCircle");
    // Switching the object off and on is what counts as being enabled again; its first frame is
    // long past.
    nina->object().set_active(false);
    nina->object().set_active(true);
    EXPECT_EQ(panels(), 0);
    engine::destroy(circle);
    // The frame lets the destroyed circle leave the scene before the talker is enabled once more.
    frame();
    nina->object().set_active(false);
    nina->object().set_active(true);
    EXPECT_EQ(panels(), 1);
}

}  // namespace
