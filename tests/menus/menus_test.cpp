// The pause button and panel, the press-and-release buttons, the question panel's answers, web links,
// event buttons, the back button and the main menu.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/draw/text_label.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "menus/ButtonEvent.h"
#include "menus/CloseInfoButton.h"
#include "menus/ExitButton.h"
#include "menus/GameContinueButton.h"
#include "menus/GroupButton.h"
#include "menus/InfoButton.h"
#include "menus/MainMenu.h"
#include "menus/PlayButton.h"
#include "menus/PouseButton.h"
#include "menus/PouseExit.h"
#include "menus/QwestionL.h"
#include "menus/QwestionPanel.h"
#include "menus/QwestionR.h"
#include "menus/ReplayButton.h"
#include "menus/SchnellExitButton.h"
#include "menus/back_button.h"
#include "puzzles/puzzle_scene.h"

namespace {

// Fixture that builds a day with its pause button, panel buttons and question panel, wired
// together through their public fields. The tests call the press, release and pointer handlers
// directly and read the result from animator flags, the time scale, the store and the device. Much
// of that state is global or static, so SetUp puts the parts the tests rely on into a known
// condition.
class Menus : public puzzle_test::PuzzleScene {
protected:
    void SetUp() override {
        PuzzleScene::SetUp();
        // Clears what an earlier test left in the device, such as a quit request or the last
        // opened address.
        engine::Device::reset();
        auto& lib = engine::animation_library();
        // All animators here share this controller, so it declares the parameters of every button
        // and panel at once. With one state and no transitions, a flag keeps the value the code
        // under test gave it.
        lib.add_controller("menu_test", engine::Json::parse(R"({
              "parameters": [{"name": "isDown", "type": "bool"}, {"name": "Down", "type": "bool"},
                             {"name": "Sleep", "type": "bool"}, {"name": "Kler", "type": "bool"},
                             {"name": "Visible", "type": "bool"}, {"name": "L", "type": "bool"},
                             {"name": "R", "type": "bool"}, {"name": "isInfo", "type": "bool"},
                             {"name": "Replay", "type": "trigger"}, {"name": "Exit", "type": "trigger"},
                             {"name": "Disappearance", "type": "trigger"}, {"name": "ActivateButton", "type": "trigger"},
                             {"name": "InactivateButton", "type": "trigger"}, {"name": "Appearance", "type": "trigger"}],
              "states": [{"name": "Idle", "clip": "idle"}]})"),
                           "menu_test");
        lib.link();
        // The scale is global and a test may end with the game paused at 0, so each one starts
        // again from 1.
        engine::time::set_scale(1);
        // Day / Camera / Canvas / PouseButton (the asking menu: "Canvas" holds its buttons, "PouseFon"
        // takes every tap) beside the inventory button, and the question panel.
        day = scene.create_object("Day_1");
        // The tag is what lets the back button find a day to pause; without it back_button()
        // returns false.
        day->set_tag("Day");
        engine::Object* canvas = make("Canvas", make("Camera", day));
        inventory = make("InventarButton", canvas);
        inventoryAnim = menu_animated(inventory);
        pause = make("PouseButton", canvas);
        pauseAnim = menu_animated(pause);
        pouse = pause->add_component<PouseButton>();
        pouse->ButtonSoundObj = sound("Click");
        buttons = make("Canvas", pause);
        make("PouseFon", pause)->add_component<engine::BoxArea>();
        panel = make("QwestionPanel", pause);
        panelAnim = menu_animated(panel);
        question = panel->add_component<QwestionPanel>();
        make("QwestionText", panel)->add_component<engine::TextLabel>();
        no = make("QwestionL", panel)->add_component<QwestionL>();
        yes = make("QwestionR", panel)->add_component<QwestionR>();
        // Both answers act on the pause button's object, whose animator carries the Kler flag that
        // is up while the question is shown.
        no->EventObjekts = {pause};
        yes->EventObjekts = {pause};
        exitButton = make("ExitButton", buttons)->add_component<ExitButton>();
        replayButton = make("ReplayButton", buttons)->add_component<ReplayButton>();
        setup_question(*exitButton, "Exit", "Выйти?", "Quit?");
        setup_question(*replayButton, "Replay", "Заново?", "Anew?");
        play = make("PlayButton", buttons)->add_component<PlayButton>();
        // Resuming has to reach both objects: Down is lowered on the pause button and Sleep on the
        // inventory button.
        play->EventObjs = {pause, inventory};
        play->ButtonClickSoundObj = sound("Click");
        exitControl = make("PouseExit", pause)->add_component<PouseExit>();
        exitControl->object().set_active(true);
        // Activation comes after all the wiring. The list in the next loop runs from the inside
        // out, so the day is switched on last, when everything below it is ready.
        for (engine::Object* o : {buttons, panel}) activate_below(o);
        for (engine::Object* o : {inventory, pause, canvas, canvas->parent(), day}) o->set_active(true);
        for (Behaviour* b : {static_cast<engine::Behaviour*>(exitButton), static_cast<engine::Behaviour*>(replayButton),
                             static_cast<engine::Behaviour*>(play)})
            menu_animated(&b->object());
        // A static pointer, set to this scene's button so that it does not keep pointing at an
        // object of an earlier test's scene.
        PouseButton::Obj = pause;
        frame();
        // Set after the frame, so each test begins with the character under the player's control
        // whatever the start of the components did.
        Character::isActive = true;
    }
    using Behaviour = engine::Behaviour;
    // Reuses an animator the object already has and adds one only if there is none, so it can be
    // called on buttons whose component may have brought its own.
    static engine::Animator* menu_animated(engine::Object* o) {
        auto* a = o->get_component<engine::Animator>();
        if (!a) a = o->add_component<engine::Animator>();
        a->controller = "menu_test";
        return a;
    }
    // A template because it needs only the four field names that ExitButton and ReplayButton have
    // in common, not a shared base class.
    template <class B>
    void setup_question(B& b, const char* index, const char* ru, const char* en) {
        b.QwestionPanelObj = panel;
        b.QwestionIndex = index;
        b.QwestionTextRU = ru;
        b.QwestionTextEN = en;
    }
    // Switches on a whole subtree. Each child goes on before its own children, and the object
    // passed in goes on last of all.
    static void activate_below(engine::Object* o) {
        for (engine::Object* c : o->children()) {
            c->set_active(true);
            activate_below(c);
        }
        o->set_active(true);
    }
    // A complete click, with the pointer staying on the button between press and release. Tests
    // that slide off call the handlers one by one instead.
    template <class B>
    static void click(B* b) {
        b->on_press();
        b->on_release();
    }
    // The text on the label, which can differ from ActiveQwestionText until Init() has carried
    // that over.
    std::string label() const {
        return panel->find_child("QwestionText")->get_component<engine::TextLabel>()->text;
    }

    engine::Object* day = nullptr;
    engine::Object* inventory = nullptr;
    engine::Animator* inventoryAnim = nullptr;
    engine::Object* pause = nullptr;
    engine::Animator* pauseAnim = nullptr;
    PouseButton* pouse = nullptr;
    engine::Object* buttons = nullptr;
    engine::Object* panel = nullptr;
    engine::Animator* panelAnim = nullptr;
    QwestionPanel* question = nullptr;
    QwestionL* no = nullptr;
    QwestionR* yes = nullptr;
    ExitButton* exitButton = nullptr;
    ReplayButton* replayButton = nullptr;
    PlayButton* play = nullptr;
    PouseExit* exitControl = nullptr;
};

TEST_F(Menus, PauseStopsTimeAndResumeGivesBackWhatThePauseTook) {
    pouse->on_press();
    EXPECT_EQ(engine::time::scale(), 0.0f);
    EXPECT_FALSE(Character::isActive);
    EXPECT_TRUE(pauseAnim->get_bool("Down"));
    EXPECT_TRUE(inventoryAnim->get_bool("Sleep"));
    EXPECT_EQ(copies("Click"), 1);
    // The sound counter shows whether the press was acted on: it stays at 1 because a press during
    // the pause does nothing.
    pouse->on_press();
    EXPECT_EQ(copies("Click"), 1) << "a paused game is not paused again";
    click(play);
    EXPECT_EQ(engine::time::scale(), 1.0f);
    EXPECT_FALSE(pauseAnim->get_bool("Down"));
    EXPECT_FALSE(inventoryAnim->get_bool("Sleep"));
    EXPECT_FALSE(Character::isActive) << "the character waits for the panel's closing";
    // Stands in for the end of the panel's closing clip. Time runs again from the click on, but
    // the character is freed only here.
    pouse->ToNormal();
    EXPECT_TRUE(Character::isActive);

    // Paused while a dialogue holds the character: the closing does not free her.
    Character::isActive = false;
    pouse->on_press();
    // Resumes through the panel's exit control this time, which must restore the scale and the
    // flag just as the play button does.
    exitControl->on_press();
    EXPECT_EQ(engine::time::scale(), 1.0f);
    EXPECT_FALSE(pauseAnim->get_bool("Down"));
    pouse->ToNormal();
    EXPECT_FALSE(Character::isActive);
}

TEST_F(Menus, ControlGivenBackWhilePausedWaitsForTheResume) {
    pouse->on_press();
    // A day's clip hands over control in the frame of the pause, its step already under way.
    Character::isActive = true;
    // Waking the inventory button belongs to the same handover, so the pause has to take back
    // both: one frame later the character is held and Sleep is up again.
    inventoryAnim->set_bool("Sleep", false);
    frame();
    EXPECT_FALSE(Character::isActive);
    EXPECT_TRUE(inventoryAnim->get_bool("Sleep"));
    // The hold must last through the pause, not only in the frame after the handover.
    frames(30);
    EXPECT_FALSE(Character::isActive);
    click(play);
    pouse->ToNormal();
    EXPECT_TRUE(Character::isActive) << "the resume hands over what the clip gave";
    EXPECT_FALSE(inventoryAnim->get_bool("Sleep"));
}

TEST_F(Menus, APressSlidOffAndReleasedElsewhereDoesNothing) {
    pouse->on_press();
    play->on_press();
    EXPECT_TRUE(play->anim->get_bool("isDown"));
    play->on_pointer_leave();
    EXPECT_FALSE(play->anim->get_bool("isDown"));
    // The release arrives after the pointer has left, so the game stays paused and Down stays up.
    play->on_release();
    EXPECT_TRUE(pauseAnim->get_bool("Down"));
    // Off and back on: a second click, one action.
    const int clicks = copies("Click");
    play->on_press();
    play->on_pointer_leave();
    play->on_pointer_enter();
    play->on_release();
    // Pause and play use the same Click sound, and both have already been pressed, so only the
    // increase since the count was taken is meaningful.
    EXPECT_EQ(copies("Click"), clicks + 2);
    EXPECT_FALSE(pauseAnim->get_bool("Down"));
    EXPECT_FALSE(play->anim->get_bool("isDown"));
}

TEST_F(Menus, TheQuestionTakesTheStoredLanguage) {
    struct Case {
        const char* language;
        const char* exitText;    // "" keeps the previous text
        const char* replayText;
    };
    // The exit question knows just the two languages and leaves the text alone for an empty or
    // foreign one. The replay question falls back to English: "de_DE" keeps "before" for exit but
    // gives "Anew?" for replay.
    const Case cases[] = {{"ru_RU", "Выйти?", "Заново?"}, {"en_US", "Quit?", "Anew?"}, {"", "", "Anew?"},
                          {"de_DE", "", "Anew?"}};
    for (const Case& c : cases) {
        engine::store().set_string("LanguageName", c.language);
        // A marker text, put back for each language, that makes an untouched question visible.
        question->ActiveQwestionText = "before";
        click(exitButton);
        // The star reads the first character of the expected text, so an empty string selects the
        // "before" branch.
        EXPECT_EQ(question->ActiveQwestionText, *c.exitText ? c.exitText : "before") << c.language;
        EXPECT_EQ(QwestionPanel::QwestionIndex, "Exit");
        click(replayButton);
        EXPECT_EQ(question->ActiveQwestionText, c.replayText) << c.language;
        EXPECT_EQ(QwestionPanel::QwestionIndex, "Replay");
        // The click on a button only prepares text and index. Init() writes the text to the label
        // and raises Visible and Kler.
        question->Init();
        EXPECT_EQ(label(), c.replayText);
        EXPECT_TRUE(panelAnim->get_bool("Visible"));
        EXPECT_TRUE(pauseAnim->get_bool("Kler"));
    }
}

TEST_F(Menus, NoHidesTheQuestionAndKeepsTheSaveYesStartsAnewOrQuits) {
    // A saved day must survive both the asking and the answer no; only yes to the replay question
    // may erase it.
    engine::store().set_string("SavedDayName", "Day_1");
    click(replayButton);
    EXPECT_EQ(engine::store().get_string("SavedDayName"), "Day_1") << "asking wipes nothing";
    click(no);
    EXPECT_FALSE(panelAnim->get_bool("Visible"));
    EXPECT_FALSE(pauseAnim->get_bool("Kler"));
    EXPECT_EQ(engine::store().get_string("SavedDayName"), "Day_1");

    click(replayButton);
    // Gives the store a second key, so the check covers the language being wiped along with the
    // saved day.
    engine::store().set_string("LanguageName", "ru_RU");
    click(yes);
    EXPECT_FALSE(engine::store().has_key("SavedDayName"));
    EXPECT_FALSE(engine::store().has_key("LanguageName"));
    EXPECT_TRUE(fired(pauseAnim, "Replay"));
    EXPECT_FALSE(panelAnim->get_bool("Visible"));
    EXPECT_FALSE(engine::Device::quit_requested());

    // The same yes button now answers another question: the static QwestionIndex, set by the last
    // question asked, decides between starting anew and quitting.
    click(exitButton);
    yes->on_press();
    yes->on_pointer_leave();
    yes->on_release();
    EXPECT_FALSE(engine::Device::quit_requested()) << "released off the answer";
    click(yes);
    EXPECT_TRUE(engine::Device::quit_requested());
    EXPECT_TRUE(logged("Exit! Sehe du in Deutschland!"));

    // Any other question: the answers only lift their buttons.
    engine::Device::clear_quit_request();
    // An index that neither answer knows. Visible is raised by hand so that an unwanted closing of
    // the panel would be noticed, and the quit request of the step before is cleared for the same
    // reason.
    QwestionPanel::QwestionIndex = "Other";
    panelAnim->set_bool("Visible", true);
    click(no);
    click(yes);
    EXPECT_TRUE(panelAnim->get_bool("Visible"));
    EXPECT_FALSE(engine::Device::quit_requested());
}

TEST_F(Menus, WebAddressesOpenOnlyWhenSetAndHttp) {
    engine::Object* o = make("Links", nullptr);
    auto* group = o->add_component<GroupButton>();
    auto* more = o->add_component<GameContinueButton>();
    o->set_active(true);
    struct Case {
        const char* url;
        const char* opened;
    };
    // Empty, web and other schemes are told apart: the empty address opens nothing and logs the
    // missing link, "file:" and "javascript:" open nothing without that message, and http and
    // https open unchanged.
    const Case cases[] = {{"", ""}, {"https://example.org/a", "https://example.org/a"}, {"file:///etc/passwd", ""},
                          {"javascript:alert(1)", ""}, {"http://example.org/b", "http://example.org/b"}};
    for (const Case& c : cases) {
        engine::Device::reset();
        engine::log::clear_capture();
        group->URL_adress = c.url;
        group->on_press();
        EXPECT_EQ(engine::Device::last_opened_url(), c.opened) << c.url;
        EXPECT_EQ(logged("Нет ссылки!"), *c.url == 0) << c.url;
        // Both buttons get the same address, so the device is reset in between; otherwise the
        // second check would pass on what the first button opened.
        engine::Device::reset();
        more->URL_adress = c.url;
        click(more);
        EXPECT_EQ(engine::Device::last_opened_url(), c.opened) << c.url;
    }
    auto* quit = o->add_component<SchnellExitButton>();
    click(quit);
    EXPECT_TRUE(engine::Device::quit_requested());
    EXPECT_TRUE(logged("Application Quit!"));
}

TEST_F(Menus, EventButtonsByKind) {
    // Three levels, Menu / Row / Event. The event button signals the animator of its grandparent,
    // so the middle object needs no animator.
    engine::Object* grand = make("Menu", nullptr);
    engine::Animator* grandAnim = menu_animated(grand);
    engine::Object* parent = make("Row", grand);
    engine::Object* o = make("Event", parent);
    auto* launch = o->add_component<ButtonEvent>();
    // Kind 2 creates a copy of EventObj, but only on a release over the button. Here a sound
    // template serves as that object because copies() can count it.
    launch->ButtonIndex = 2;
    launch->EventObj = sound("Scene");
    for (engine::Object* x : {o, parent, grand}) x->set_active(true);
    frame();
    // Queued steps that launching the event must throw away, leaving an empty string and a held
    // character.
    Character::Way = std::string("UUR");
    launch->on_press();
    launch->on_pointer_leave();
    EXPECT_TRUE(fired(grandAnim, "Exit"));
    launch->on_release();
    EXPECT_EQ(copies("Scene"), 0) << "released off the button";
    launch->on_press();
    launch->on_release();
    EXPECT_EQ(copies("Scene"), 1);
    EXPECT_TRUE(fired(grandAnim, "Appearance"));
    EXPECT_EQ(Character::Way, std::optional<std::string>(""));
    EXPECT_FALSE(Character::isActive);

    struct Case {
        int index;
        const char* warning;
    };
    // Two ways to have no command: 0 means none was assigned, while an unknown number such as 5 is
    // quoted in its own warning.
    const Case cases[] = {{0, "Команда не назначена!"}, {5, "Команда \"5\" не опознана!"}};
    for (const Case& c : cases) {
        engine::log::clear_capture();
        launch->ButtonIndex = c.index;
        launch->on_press();
        EXPECT_TRUE(logged(c.warning)) << c.index;
    }
}

TEST_F(Menus, BackOpensThePanelStepsOutOfTheQuestionAndClosesIt) {
    EXPECT_TRUE(menus::back_button());
    EXPECT_TRUE(pauseAnim->get_bool("Down"));
    EXPECT_EQ(engine::time::scale(), 0.0f);
    // The open question is set up directly through its index and flags. With Visible up, back
    // answers the question first and leaves the panel open, so closing everything takes one more
    // press.
    QwestionPanel::QwestionIndex = "Exit";
    panelAnim->set_bool("Visible", true);
    pauseAnim->set_bool("Kler", true);
    EXPECT_TRUE(menus::back_button());
    EXPECT_FALSE(panelAnim->get_bool("Visible"));
    EXPECT_TRUE(pauseAnim->get_bool("Down"));
    EXPECT_TRUE(menus::back_button());
    EXPECT_FALSE(pauseAnim->get_bool("Down"));
    EXPECT_EQ(engine::time::scale(), 1.0f);
    // Without a day there is nothing to pause: the caller quits.
    day->set_tag("Untagged");
    EXPECT_FALSE(menus::back_button());
}

// The main menu the game opens on: MainMenu / Buttons / (Play, Info), MainMenu / Info / Close, no day.
class MainMenuTest : public Menus {
protected:
    // Builds the main menu on top of the scene of Menus, then takes that scene's day out of play.
    // The tag is removed as well, since the back button looks for it.
    void SetUp() override {
        Menus::SetUp();
        day->set_tag("Untagged");
        day->set_active(false);
        // The stored language and the device's language differ on purpose, and both are set before
        // the menu wakes, so the test can tell which of the two won.
        engine::store().set_string("LanguageName", "ru_RU");
        engine::Device::set_language_override("en");
        root = scene.create_object("MainMenu");
        rootAnim = menu_animated(root);
        menu = root->add_component<MainMenu>();
        buttons = make("Buttons", root);
        start = make("PlayButton", buttons)->add_component<ButtonEvent>();
        start->ButtonIndex = 1;
        menu_animated(&start->object());
        info = make("InfoButton", buttons)->add_component<InfoButton>();
        // The info button raises isInfo on the animator of each listed object, here the menu root.
        info->EventObjs = {root};
        menu_animated(&info->object());
        close = make("CloseInfoButton", make("Info", root))->add_component<CloseInfoButton>();
        close->ClickSoundObj = sound("Click");
        activate_below(root);
        frame();
    }
    void TearDown() override {
        // The override is global, so it is lifted here to keep it from reaching tests that run
        // later.
        engine::Device::clear_language_override();
        Menus::TearDown();
    }
    engine::Object* root = nullptr;
    engine::Animator* rootAnim = nullptr;
    MainMenu* menu = nullptr;
    // Hides the member of the same name in Menus. Inside this fixture it means the main menu's
    // row, while the inherited one still points at the pause panel's buttons.
    engine::Object* buttons = nullptr;
    ButtonEvent* start = nullptr;
    InfoButton* info = nullptr;
    CloseInfoButton* close = nullptr;
};

TEST_F(MainMenuTest, OpensInTheDevicesLanguage) {
    // The device reports "en", and the menu stores it in the long form that the questions compare
    // with.
    EXPECT_EQ(engine::store().get_string("LanguageName"), "en_US") << "not the language of the last run";
}

TEST_F(MainMenuTest, BackClosesTheInformationPanelOrQuits) {
    // Open() returns the menu while its object is active and nullptr once it is switched off,
    // which is how back chooses between this menu and the pause panel.
    EXPECT_EQ(MainMenu::Open(), menu);
    click(info);
    EXPECT_TRUE(rootAnim->get_bool("isInfo"));
    EXPECT_TRUE(menus::back_button());
    EXPECT_FALSE(rootAnim->get_bool("isInfo"));
    EXPECT_EQ(copies("Click"), 1) << "closing by back sounds as the close button does";
    engine::log::clear_capture();
    EXPECT_FALSE(menus::back_button()) << "nothing left to close: the caller quits";
    EXPECT_TRUE(logged("Main menu: back quits the game"));
    // Once play has put the menu away, back is the pause panel's again.
    root->set_active(false);
    day->set_tag("Day");
    day->set_active(true);
    EXPECT_EQ(MainMenu::Open(), nullptr);
    EXPECT_TRUE(menus::back_button());
    EXPECT_TRUE(pauseAnim->get_bool("Down"));
}

TEST_F(MainMenuTest, PlayIsTheShownEventButtonThatWakesTheLoader) {
    EXPECT_EQ(menu->PlayControl(), &start->object());
    // Only the parent is switched off; the play button's own flag stays on. PlayControl() must
    // therefore judge whether the button is really shown, not just its own state.
    buttons->set_active(false);  // the information panel in the buttons' place
    EXPECT_EQ(menu->PlayControl(), nullptr);
    // The row is shown again first, so the changed kind alone accounts for the nullptr that
    // follows.
    buttons->set_active(true);
    start->ButtonIndex = 2;
    EXPECT_EQ(menu->PlayControl(), nullptr) << "an event button of another kind is no play button";
}

}  // namespace
