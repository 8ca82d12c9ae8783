// What starts a fight (a talker's "[T]", a platform's chance), the hearts outside fights, and the
// small buttons of the fight's choices.
#include <gtest/gtest.h>

#include "character/ChSprite.h"
#include "dialogue/dialogue_links.h"
#include "engine/core/random.h"
#include "fight/DieSystem.h"
#include "fight/RunButton.h"
#include "fight/RunImpossoble.h"
#include "fight/fight_scene.h"
#include "world/Character.h"
#include "world/Map.h"

namespace {

using fight_test::FightScene;

// Each test here starts from one room with two ways into the same arena: a talker object carrying
// Attaker and a platform tile carrying AttakerPlatform. Starting a fight copies fightTemplate, and
// the tests recognise the copy by its clone name. Much of the state involved is static (Character,
// FightSystem, the last attacking platform, the active talker), so tests that loop over cases put
// it back by hand before the next case.
class FightTriggerTest : public FightScene {
protected:
    void SetUp() override {
        FightScene::SetUp();
        // The fight template: a copy of it is what a talker or a platform starts.
        // Kept under an inactive holder, so only its copies come to life.
        engine::Object* holder = scene.create_object("Templates", nullptr, false);
        // Built first and then moved under the switched-off holder. Its own active flag is turned
        // on last, yet it stays asleep there because its parent is off.
        fightTemplate = fight(1);
        fightTemplate->set_name("Arena");
        fightTemplate->set_parent(holder, false);
        fightTemplate->set_local_position({100, 0, 0});
        fightTemplate->set_active(true);
        // Created inactive so that FightObj is already set when the component comes to life. The
        // same order is used wherever a test builds an object with fields to fill.
        engine::Object* talkerObject = scene.create_object("Shadow", room, false);
        talker = talkerObject->add_component<Attaker>();
        talker->FightObj = fightTemplate;
        talkerObject->set_active(true);
        platform = tile_at(1, 1);
        auto* ap = platform->add_component<AttakerPlatform>();
        ap->FightArens = {fightTemplate};
        ap->Opportunity = 0.3f;
    }
    AttakerPlatform* attaker_platform() const { return platform->get_component<AttakerPlatform>(); }
    // Finds the running copy by name and gives null when there is none. A test that ends a fight
    // and asks again flushes destroyed objects in between, so that an old arena cannot be taken
    // for a new one.
    engine::Object* created_fight() const { return engine::find_object("Arena(Clone)"); }
    // Calls the platform's handler directly with a made-up contact, so neither areas nor a walk
    // are needed. The tag is what the cases vary; the default is the one the platform answers to.
    void step_on(engine::Object* tile, const std::string& tag = "PlayerSprite") const {
        tile->get_component<AttakerPlatform>()->on_trigger_enter(engine::Contact{ChSprite::Obj, "ChSprite", tag});
    }

    engine::Object* fightTemplate = nullptr;
    Attaker* talker = nullptr;
    engine::Object* platform = nullptr;
};

TEST_F(FightTriggerTest, ATalkersFightSwitchesTheRoomAndCameraOffAndCreatesTheFight) {
    // An assertion, not an expectation, because the next line calls through this link and an unset
    // one would end the test run.
    ASSERT_TRUE(dialogue_links().start_fight);
    EXPECT_TRUE(dialogue_links().start_fight(talker->object()));
    EXPECT_FALSE(room->active_self());
    EXPECT_FALSE(camera->active_self());
    engine::Object* f = created_fight();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->position().x, 100) << "at the template's own position";
    EXPECT_TRUE(FightSystem::isFight);
    EXPECT_TRUE(dialogue_links().fight_running());
    EXPECT_EQ(Attaker::ActiveAttaker.get(), talker);

    engine::Object* plain = scene.create_object("Plain", room);
    EXPECT_FALSE(dialogue_links().start_fight(*plain)) << "a talker without Attaker is a content fault";
}

TEST_F(FightTriggerTest, AfterAWonFightTheTalkerRestagesItsRoomEachTimeItComesBack) {
    int restaged = 0;
    auto saved = dialogue_links().repos;
    dialogue_links().repos = [&](engine::Object& o) {
        // Adds 1 only when the object handed over is the talker, so restaging something else would
        // leave the count unchanged.
        restaged += &o == &talker->object();
        return true;
    };
    talker->StartFight();
    EXPECT_EQ(restaged, 0);
    created_fight()->get_component<FightSystem>()->FightExit();
    EXPECT_TRUE(room->active_self());
    EXPECT_EQ(restaged, 1);
    room->set_active(false);
    room->set_active(true);
    EXPECT_EQ(restaged, 2) << "leaving and coming back restages again";
    // Nothing but this flag changes before the room is switched off and on again, so the count
    // staying at 2 shows that the restaging depends on it.
    FightSystem::isWin = false;
    room->set_active(false);
    room->set_active(true);
    EXPECT_EQ(restaged, 2) << "not after a lost fight";
    dialogue_links().repos = saved;
}

TEST_F(FightTriggerTest, AnAttakerWithoutAFightKeepsTheRoomWithAWarning) {
    talker->FightObj = nullptr;
    talker->StartFight();
    EXPECT_TRUE(room->active_self());
    EXPECT_TRUE(warned("no FightObj"));
}

// The bound is inclusive: a draw of 0.3 against 0.3 attacks and 0.31 does not. It follows that an
// opportunity of 0 still attacks on a draw of exactly 0, which the third case pins down.
TEST_F(FightTriggerTest, APlatformAttacksWhenTheDrawIsAtMostItsOpportunity) {
    struct Case {
        float opportunity, draw;
        bool attacks;
    };
    const Case cases[] = {{0.3f, 0.3f, true}, {0.3f, 0.31f, false}, {0.0f, 0.0f, true},
                          {0.0f, 0.001f, false}, {1.0f, 1.0f, true}, {0.3f, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opportunity " << c.opportunity << ", draw " << c.draw);
        // Undoes what an attack in the previous case left behind. Without this the platform would
        // count as the last attacker and refuse, whatever the draw, and the room and camera would
        // still be off.
        AttakerPlatform::LetzteAttakerPlatform = nullptr;
        room->set_active(true);
        camera->set_active(true);
        Character::isActive = true;
        attaker_platform()->Opportunity = c.opportunity;
        engine::log::clear_capture();
        // The first forced value is the one compared with the opportunity. The reset at the end of
        // the loop keeps a value that a refused attack did not use from reaching the next case.
        engine::random::force_next_draws({c.draw, 0});
        step_on(platform);
        // The draw is logged whether or not it leads to an attack. The test of ignored contacts
        // relies on this: there the missing log line shows that no draw was made.
        EXPECT_TRUE(engine::log::find("r = "));
        EXPECT_EQ(created_fight() != nullptr, c.attacks);
        EXPECT_EQ(room->active_self(), !c.attacks);
        EXPECT_EQ(camera->active_self(), !c.attacks);
        EXPECT_EQ(AttakerPlatform::LetzteAttakerPlatform == platform, c.attacks);
        if (engine::Object* f = created_fight()) engine::destroy(f);
        engine::random::reset();
        scene.flush_destroyed();
    }
}

TEST_F(FightTriggerTest, AnEncounterStopsTheWalkAndForgetsTheTalker) {
    // Sets up everything an encounter has to clear: a talker from earlier, three steps still to
    // walk, a focused object and a sprite caught between two tiles. The draw of 0.1 lies under the
    // platform's 0.3, so the attack is certain.
    Attaker::ActiveAttaker = talker;
    Character::Way = std::string("RRD");
    Map::Focus = talker->object().ref();
    ChSprite::tran->set_local_position({0.3f, 0.1f, -10});
    engine::random::force_next_draws({0.1, 0});
    step_on(platform);
    ASSERT_NE(created_fight(), nullptr);
    // The way becomes an empty string, not an empty optional; comparing with an optional that
    // holds "" tells the two apart.
    EXPECT_EQ(Character::Way, std::optional<std::string>(""));
    EXPECT_FALSE(Map::Focus);
    EXPECT_FALSE(Attaker::ActiveAttaker);
    // The sprite snaps back onto its parent in x and y but keeps its depth of -10.
    EXPECT_EQ(ChSprite::tran->local_position(), (engine::Vec3{0, 0, -10}));
}

TEST_F(FightTriggerTest, OtherAreasAnInactiveCharacterAndTheLastAttackingPlatformDrawNothing) {
    struct Case {
        const char* tag;
        bool active;
        bool lastWasThis;
    };
    // Every case breaks one condition and keeps the others: a wrong tag, a character who may not
    // act, or a platform that attacked last.
    const Case cases[] = {{"Player", true, false}, {"Untagged", true, false}, {"PlayerSprite", false, false},
                          {"PlayerSprite", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.active ? " active" : " inactive") << (c.lastWasThis ? " last" : ""));
        Character::isActive = c.active;
        AttakerPlatform::LetzteAttakerPlatform = c.lastWasThis ? platform : nullptr;
        engine::log::clear_capture();
        // A draw of 0 would pass at the platform's opportunity of 0.3, so a guard ahead of the
        // draw must be what stops the fight. The value still waiting afterwards proves that chance
        // was not consulted.
        engine::random::force_next_draws({0.0});
        step_on(platform, c.tag);
        EXPECT_EQ(engine::random::forced_draws_left(), 1u) << "no draw";
        EXPECT_FALSE(engine::log::find("r = "));
        EXPECT_EQ(created_fight(), nullptr);
        engine::random::reset();
    }
}

TEST_F(FightTriggerTest, TheSamePlatformAttacksAgainOnlyAfterAnotherOneOrALostFight) {
    engine::Object* second = tile_at(2, 1);
    second->add_component<AttakerPlatform>()->FightArens = {fightTemplate};
    second->get_component<AttakerPlatform>()->Opportunity = 1;
    // With opportunity 1 on both platforms chance drops out, and a refusal can only come from the
    // memory of the last attacker.
    attaker_platform()->Opportunity = 1;
    // Ends the running fight as won and clears the arena away, so the next check sees only a newly
    // made one. The assertion inside leaves just this lambda, not the whole test.
    auto win = [&] {
        ASSERT_NE(created_fight(), nullptr);
        created_fight()->get_component<FightSystem>()->FightExit();
        scene.flush_destroyed();
    };
    step_on(platform);
    win();
    step_on(platform);
    EXPECT_EQ(created_fight(), nullptr) << "not twice in a row";
    step_on(second);
    win();
    step_on(platform);
    ASSERT_NE(created_fight(), nullptr) << "another platform attacked in between";
    FightSystem::Die();
    engine::destroy(created_fight());
    scene.flush_destroyed();
    // The arena was destroyed by hand instead of being left through FightExit, so the room is
    // switched on by hand too.
    room->set_active(true);
    step_on(platform);
    EXPECT_NE(created_fight(), nullptr) << "a lost fight clears the last platform";
}

TEST_F(FightTriggerTest, APlatformWithoutFightsKeepsTheRoomWithAWarning) {
    attaker_platform()->FightArens.clear();
    // Passes the chance for certain, so the empty list is what stops the attack. The platform is
    // then not remembered as the last attacker either.
    attaker_platform()->Opportunity = 1;
    step_on(platform);
    EXPECT_TRUE(room->active_self());
    EXPECT_TRUE(camera->active_self());
    EXPECT_TRUE(warned("FightArens holds no fight"));
    EXPECT_FALSE(AttakerPlatform::LetzteAttakerPlatform);
}

class Hearts : public FightScene {
protected:
    engine::Object* heart_row(int hearts) {
        // The row hangs under the camera, so switching the camera off and on also hides and shows
        // the row. It stays inactive until its hearts exist.
        engine::Object* row = scene.create_object("Herz", camera, false);
        row->add_component<HerzPanel>();
        for (int i = 0; i < hearts; ++i) node("Heart_" + std::to_string(i), row, true);
        row->set_active(true);
        frame();  // before its first frame the row takes itself
        return row;
    }
};

TEST_F(Hearts, AHitMarksTheOneHeartWhoseIndexIsTheHitPointsLeft) {
    struct Case {
        int hp, hit;
        int marked;  // -1: none
    };
    // Worked through: 10 - 1 leaves 9 and marks the tenth heart, 1 - 1 leaves 0 and marks the
    // first. 2 - 5 falls below zero and 14 - 1 = 13 lies past the ten hearts, so neither marks
    // one.
    const Case cases[] = {{10, 1, 9}, {3, 2, 1}, {1, 1, 0}, {2, 5, -1}, {14, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " - " << c.hit);
        // The row appears at full points first; the case's value is set afterwards without a frame
        // in between, so the hit is the next thing the row learns of.
        Character::HP = 10;
        engine::Object* row = heart_row(10);
        Character::HP = c.hp;
        Character::isDamage = false;
        Character::Damage(c.hit);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(triggered(row->child(static_cast<std::size_t>(i)), "Damage"), i == c.marked) << i;
        engine::destroy(row);
        scene.flush_destroyed();
    }
}

TEST_F(Hearts, TheRowShowsTheHitPointsItFindsWhenItAppearsAndWhenTheyChangeWithoutAHit) {
    Character::HP = 7;
    engine::Object* row = heart_row(10);
    for (int i = 0; i < 10; ++i) {
        auto* a = row->child(static_cast<std::size_t>(i))->get_component<engine::Animator>();
        // With 7 points hearts 0 to 6 are kept and 7 to 9 are lost.
        EXPECT_EQ(a->get_bool("Lost"), i >= 7) << i;
    }
    // A fight on the way may have changed them: the camera's return shows them again.
    camera->set_active(false);
    Character::HP = 10;
    camera->set_active(true);
    // Read without running a frame, so the refresh has to come from the row being switched on and
    // not from its regular update.
    EXPECT_FALSE(row->child(9)->get_component<engine::Animator>()->get_bool("Lost"));
    // A load sets them without a hit: the next frame shows it.
    Character::HP = 3;
    frame();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(row->child(static_cast<std::size_t>(i))->get_component<engine::Animator>()->get_bool("Lost"), i >= 3) << i;
    }
}

TEST_F(FightTriggerTest, TheRunButtonOpensTheDefenceWithOrWithoutItsSound) {
    for (bool withSound : {true, false}) {
        SCOPED_TRACE(withSound);
        engine::Object* choices = node("StandartButtons", nullptr);
        engine::Object* run = node("Run", choices);
        engine::Object* defence = node("ProtectPanel", nullptr);
        defence->set_active(false);
        auto* rb = run->add_component<RunButton>();
        rb->ProtectPanelObj = defence;
        if (withSound) rb->SoundClick = scene.create_template_object("RunClick");
        rb->on_press();
        EXPECT_FALSE(choices->active_self());
        EXPECT_TRUE(defence->active_self());
        // Null in the pass without a sound, which is why the cleanup below checks each pointer
        // before destroying it.
        engine::Object* click = engine::find_object("RunClick(Clone)");
        EXPECT_EQ(click != nullptr, withSound);
        for (engine::Object* o : {choices, defence, click}) {
            if (o) engine::destroy(o);
        }
        scene.flush_destroyed();
    }
}

TEST_F(FightTriggerTest, TheRunNoticeGoesAwayAndBringsBackTheChoicesAndADieSystemGoesWhenTapped) {
    engine::Object* choices = node("StandartButtons", nullptr);
    // Hidden beforehand so that the press has something to bring back.
    choices->set_active(false);
    engine::Object* notice = node("RunImpossible", nullptr);
    notice->add_component<RunImpossoble>()->StandartButtons = choices;
    notice->get_component<RunImpossoble>()->on_press();
    EXPECT_FALSE(notice->active_self());
    EXPECT_TRUE(choices->active_self());

    engine::Object* gone = node("Gone", nullptr);
    gone->add_component<DieSystem>()->on_press();
    EXPECT_TRUE(gone->destroyed());
}

}  // namespace
