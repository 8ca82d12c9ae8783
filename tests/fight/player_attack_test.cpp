// The player's attack: placing the zones per level, the judgement of a tap against the marker that was
// drawn, the hit per level, and the press-and-release buttons of the fight panels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "fight/attack/AttakZone.h"
#include "fight/attack/Fight_AttackButton.h"
#include "fight/attack/Fight_AttakLevel.h"
#include "fight/attack/Fight_ReturnToStandart.h"
#include "fight/attack/PlayerAttak.h"
#include "fight/attack/ProtectButton.h"
#include "fight/fight_scene.h"
#include "world/Character.h"

namespace {

using fight_test::FightScene;

// The fixture builds an attack panel by hand and lets the tests drive it at three depths: calling
// PlayerAttak's methods directly, forcing the random draws behind the zones, or sending real taps
// through frames. The level is read from the panel animator's SpeedLevel, and whether the marker
// is on the target is kept in the static PlayerAttak::WinStatus, which outlives a panel. Results
// are read from child positions and colours, fighters' hit points, animator triggers and the sound
// copies left in the scene.
class PlayerAttackTest : public FightScene {
protected:
    void SetUp() override {
        FightScene::SetUp();
        // The marker sweeps from -2 to 2 in a second, 0.2 a frame.
        auto& lib = engine::animation_library();
        lib.add_clip("sweep_test", engine::Json::parse(R"({"length": 1.0, "wrap": "loop",
              "curves": [{"path": "AttakMetka", "property": "position_x", "keys": [[0, -2], [1, 2]]}]})"),
                     "sweep_test");
        // Hit and Missed have no way out, so a judgement stays readable as the current state after
        // its trigger has been used up.
        lib.add_controller("attack_test", engine::Json::parse(R"({
              "parameters": [{"name": "SpeedLevel", "type": "int"}, {"name": "Attak", "type": "trigger"},
                             {"name": "Miss", "type": "trigger"}],
              "states": [{"name": "Sweep", "clip": "sweep_test"}, {"name": "Hit", "clip": "idle"},
                         {"name": "Missed", "clip": "idle"}],
              "transitions": [{"from": "Sweep", "to": "Hit", "conditions": [["Attak"]]},
                              {"from": "Sweep", "to": "Missed", "conditions": [["Miss"]]}]})"),
                           "attack_test");
        // Linked after both are added, since the controller refers to the clip by name.
        lib.link();
        // The order matters: attack_panel takes index 0 as the miss and 1 to 3 as the hits of
        // rising strength.
        for (const char* name : {"Miss", "Hit1", "Hit2", "Hit3"}) sounds.push_back(scene.create_template_object(name));
    }

    // The attack panel, far from the room, with its marker, target, decoys and colour sample.
    engine::Object* attack_panel(const char* controller = "fight_test") {
        engine::Object* p = scene.create_object("AttakPanel", nullptr, false);
        p->set_local_position({20, 0, 0});
        p->add_component<engine::Animator>()->controller = controller;
        auto* pa = p->add_component<PlayerAttak>();
        pa->MissSoundObj = sounds[0];
        pa->AttakSoundObj_1 = sounds[1];
        pa->AttakSoundObj_2 = sounds[2];
        pa->AttakSoundObj_3 = sounds[3];
        auto* tapArea = p->add_component<engine::BoxArea>();
        // Reaches 1.5 above and below the panel's centre, so a tap one unit above the centre still
        // lands on it. The marker and the target are not clickable, which leaves every such tap to
        // the panel.
        tapArea->set_size({6, 3});
        tapArea->set_trigger(false);
        engine::Object* marker = node("AttakMetka", p);
        marker->set_local_position({-2, -0.47f, -1});
        auto* ma = marker->add_component<engine::BoxArea>();
        ma->set_size({0.1f, 0.5f});
        ma->set_clickable(false);
        node("StoppedAttakMetka", p);
        engine::Object* zone = node("AttakZone", p);
        zone->add_component<engine::SpriteRenderer>();
        zone->add_component<AttakZone>();
        auto* za = zone->add_component<engine::BoxArea>();
        // One unit wide, so the zone's x scale is also its width: a scale of 0.5 covers half a
        // unit.
        za->set_size({1, 0.5f});
        za->set_clickable(false);
        for (const char* name : {"FaceAttakZone_1", "FaceAttakZone_2", "NeededAttakColor"})
            node(name, p)->add_component<engine::SpriteRenderer>();
        p->set_active(true);
        return p;
    }
    // Expects the child to exist and to carry a sprite; a wrong name here dereferences null.
    static engine::Color colour(engine::Object* panel, const char* child) {
        return panel->find_child(child)->get_component<engine::SpriteRenderer>()->color;
    }
    // Counts copies by exact name. They pile up until destroyed, so a test that loops over cases
    // has to clear them away before it counts again.
    int clones(const char* name) const {
        int n = 0;
        scene.for_each_object([&](engine::Object& o) { n += o.name() == std::string(name) + "(Clone)"; }, true);
        return n;
    }
    std::vector<engine::Object*> sounds;
};

TEST_F(PlayerAttackTest, ZonesArePlacedPerLevelFromTheDrawsInOrder) {
    // A separate instance read for its default colours. The panel's component is given none of its
    // own, so the two lists agree.
    const PlayerAttak defaults;
    const auto& c = defaults.ZoneColors;
    engine::Object* p = attack_panel();
    auto* pa = p->get_component<PlayerAttak>();
    auto level = [&](int l) { p->get_component<engine::Animator>()->set_integer("SpeedLevel", l); };
    auto expectZone = [&](const char* child, float x, float w) {
        // Height and vertical scale are checked on each call as well: placing a zone moves and
        // widens it but leaves it on the marker's line.
        engine::Object* z = p->find_child(child);
        EXPECT_FLOAT_EQ(z->local_position().x, x) << child;
        EXPECT_FLOAT_EQ(z->local_position().y, -0.47f) << child;
        EXPECT_FLOAT_EQ(z->local_scale().x, w) << child;
        EXPECT_FLOAT_EQ(z->local_scale().y, 1) << child;
    };

    // Level 1 (and 0): the target alone, in colour 0.
    for (int l : {0, 1}) {
        level(l);
        // The first draw is the position and the second the width. Level 1 has no colour draw,
        // because there is nothing to tell the target from.
        engine::random::force_next_draws({0.7, 0.5});
        pa->UpdatePosition();
        expectZone("AttakZone", 0.7f, 0.5f);
        EXPECT_FALSE(p->find_child("FaceAttakZone_1")->active_self());
        EXPECT_FALSE(p->find_child("FaceAttakZone_2")->active_self());
        EXPECT_FALSE(p->find_child("NeededAttakColor")->active_self());
        EXPECT_EQ(colour(p, "AttakZone"), c[0]);
    }

    // Level 2: one decoy, drawn again until its colour differs from the target's.
    level(2);
    // Positions and widths come first, target then decoy. The colours follow, with the fraction
    // cut off: 2.5 gives the target colour 2, 2.9 gives 2 again and is thrown away, 4.2 gives the
    // decoy colour 4.
    engine::random::force_next_draws({-1, 0.2, 1.4, 0.5, 2.5, 2.9, 4.2});
    pa->UpdatePosition();
    expectZone("AttakZone", -1, 0.2f);
    expectZone("FaceAttakZone_1", 1.4f, 0.5f);
    EXPECT_TRUE(p->find_child("FaceAttakZone_1")->active_self());
    EXPECT_FALSE(p->find_child("FaceAttakZone_2")->active_self());
    EXPECT_TRUE(p->find_child("NeededAttakColor")->active_self());
    EXPECT_EQ(colour(p, "AttakZone"), c[2]);
    EXPECT_EQ(colour(p, "NeededAttakColor"), c[2]);
    EXPECT_EQ(colour(p, "FaceAttakZone_1"), c[4]);
    // Nothing left over means that the repeated colour cost exactly one extra draw.
    EXPECT_EQ(engine::random::forced_draws_left(), 0u);

    // Level 3: three zones in three colours; 5.99 is the top colour.
    level(3);
    // Six draws place three zones, then 5.99 gives the target colour 5. For the first decoy 5.5
    // repeats 5 and 0.3 gives 0; for the second 5.2 repeats 5, 0.9 repeats 0, and 3.0 gives 3. A
    // decoy is thus compared with every zone coloured before it.
    engine::random::force_next_draws({0.1, 0.15, -1.2, 0.25, 1.4, 0.2, 5.99, 5.5, 0.3, 5.2, 0.9, 3.0});
    pa->UpdatePosition();
    expectZone("AttakZone", 0.1f, 0.15f);
    expectZone("FaceAttakZone_1", -1.2f, 0.25f);
    expectZone("FaceAttakZone_2", 1.4f, 0.2f);
    EXPECT_EQ(colour(p, "AttakZone"), c[5]);
    EXPECT_EQ(colour(p, "NeededAttakColor"), c[5]);
    EXPECT_EQ(colour(p, "FaceAttakZone_1"), c[0]);
    EXPECT_EQ(colour(p, "FaceAttakZone_2"), c[3]);
    EXPECT_EQ(engine::random::forced_draws_left(), 0u);

    // Any other level changes nothing and draws nothing.
    level(4);
    // One value is offered and must still be there afterwards; the target keeps its place from
    // level 3.
    engine::random::force_next_draws({0.9});
    pa->UpdatePosition();
    expectZone("AttakZone", 0.1f, 0.15f);
    EXPECT_EQ(engine::random::forced_draws_left(), 1u);
    engine::random::reset();
}

TEST_F(PlayerAttackTest, UnforcedDrawsStayInTheirRangesAndTheColoursDiffer) {
    engine::Object* p = attack_panel();
    auto* pa = p->get_component<PlayerAttak>();
    for (int i = 0; i < 300; ++i) {
        // Alternates between levels 2 and 3 on one panel, so each placement also has to undo the
        // other level's. The assertions stop at the first bad draw instead of reporting hundreds.
        const int l = 2 + i % 2;
        p->get_component<engine::Animator>()->set_integer("SpeedLevel", l);
        pa->UpdatePosition();
        const float x = p->find_child("AttakZone")->local_position().x;
        const float w = p->find_child("AttakZone")->local_scale().x;
        ASSERT_GE(x, l == 2 ? -1.0f : -1.2f);
        ASSERT_LE(x, 1.4f);
        ASSERT_GE(w, l == 2 ? 0.2f : 0.15f);
        ASSERT_LE(w, l == 2 ? 0.5f : 0.25f);
        const engine::Color target = colour(p, "AttakZone");
        ASSERT_EQ(target, colour(p, "NeededAttakColor"));
        ASSERT_NE(target, colour(p, "FaceAttakZone_1"));
        // Level 2 hides the second decoy, so its colour means something only at level 3.
        if (l == 3) {
            ASSERT_NE(target, colour(p, "FaceAttakZone_2"));
            ASSERT_NE(colour(p, "FaceAttakZone_1"), colour(p, "FaceAttakZone_2"));
        }
    }
}

TEST_F(PlayerAttackTest, AHitDealsTheLevelsDamageToTheFocusedEnemyWithTheLevelsSound) {
    struct Case {
        int speed, hpAfter;
        const char* sound;
    };
    // The focused enemy starts with 20 points, so the levels deal 1, 1, 2 and 5. Level 4 still
    // plays the attack but deals nothing and makes no sound.
    const Case cases[] = {{0, 19, "Hit1"}, {1, 19, "Hit1"}, {2, 18, "Hit2"}, {3, 15, "Hit3"}, {4, 20, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SpeedLevel " << c.speed);
        engine::Object* f = fight(2);
        // Set while the fight is still inactive, so that the fighter begins with these points.
        arena->find_child("Fighter_2")->get_component<Fighter>()->MaxHP = 20;
        f->set_active(true);
        f->get_component<FightSystem>()->StartFight();
        // Focus goes to the second enemy; the first keeping its 10 points shows that the hit
        // follows the focus and not the order.
        FightSystem::SetFocus(fighter(1)->object().find_child("FighterHP"));
        engine::Object* p = attack_panel();
        p->get_component<engine::Animator>()->set_integer("SpeedLevel", c.speed);
        // Called directly, past the judgement of marker and target, since only the effect of a hit
        // is of interest here.
        p->get_component<PlayerAttak>()->Attak();
        EXPECT_TRUE(triggered(p, "Attak"));
        EXPECT_EQ(fighter(1)->HP, c.hpAfter);
        EXPECT_EQ(fighter(0)->HP, 10);
        for (const char* s : {"Hit1", "Hit2", "Hit3"}) EXPECT_EQ(clones(s), c.sound && std::string(s) == c.sound) << s;
        for (engine::Object* o : {f, p}) engine::destroy(o);
        scene.for_each_object([&](engine::Object& o) { if (o.name().ends_with("(Clone)")) engine::destroy(&o); }, true);
        scene.flush_destroyed();
    }
}

TEST_F(PlayerAttackTest, ATapIsJudgedAgainstTheMarkerOfTheFrameThePlayerSawInTheSameFrame) {
    started_fight(1);
    // Three of the taps hit for 5 each, 15 in all. With the usual 10 points the enemy would not
    // last through the loop.
    fighter(0)->MaxHP = 100;
    fighter(0)->HP = 100;
    // The target spans 0.1 to 0.6; with the marker's width a drawn x from 0.05 to 0.65 touches it.
    const auto touches = [](float x) { return std::fabs(x - 0.35f) < 0.3f; };
    int hits = 0, misses = 0;
    for (int tapFrame = 8; tapFrame <= 16; ++tapFrame) {
        SCOPED_TRACE(testing::Message() << "tap in frame " << tapFrame);
        // Static, so a marker left on the target by the previous panel would otherwise carry over.
        PlayerAttak::WinStatus = false;
        engine::Object* p = attack_panel("attack_test");
        p->get_component<engine::Animator>()->set_integer("SpeedLevel", 3);
        engine::Object* zone = p->find_child("AttakZone");
        zone->set_local_position({0.35f, -0.47f, 0});
        zone->set_local_scale({0.5f, 1, 1});
        engine::Object* marker = p->find_child("AttakMetka");
        float drawn = 0;
        for (int n = 0; n < tapFrame; ++n) {
            frame();
            // The panel stands at x = 20, so taking that off gives the marker's place within the
            // panel. It is read after the frame and before the tap, because the tap's own frame
            // moves the marker on by another 0.2.
            drawn = marker->position().x - 20;  // what the frame showed
        }
        const int hpBefore = fighter(0)->HP;
        const engine::Vec3 at = p->position();
        // Well above the target at -0.47: where on the panel the finger lands does not matter,
        // only when.
        tap({at.x, at.y + 1});
        // Judged inside the frame that delivered the tap: a delay of 0 frames.
        const bool hit = triggered(p, "Attak") || p->get_component<engine::Animator>()->current_state() == "Hit";
        const bool miss = triggered(p, "Miss") || p->get_component<engine::Animator>()->current_state() == "Missed";
        ASSERT_TRUE(hit != miss) << "exactly one judgement, in the tap's own frame";
        EXPECT_EQ(hit, touches(drawn)) << "marker drawn at " << drawn;
        EXPECT_EQ(fighter(0)->HP, hpBefore - (hit ? 5 : 0));
        EXPECT_NEAR(p->find_child("StoppedAttakMetka")->position().x - 20, drawn, 1e-4) << "stopped where it was seen";
        (hit ? hits : misses)++;
        // A second tap during the hit or miss is not judged again.
        tap({at.x, at.y + 1});
        EXPECT_EQ(fighter(0)->HP, hpBefore - (hit ? 5 : 0));
        engine::destroy(p);
        scene.flush_destroyed();
    }
    // The marker's places are 0.2 apart. 0.2, 0.4 and 0.6 lie 0.15, 0.05 and 0.25 from the
    // target's centre, inside the limit of 0.3, while 0.0 and 0.8 lie 0.35 and 0.45 away.
    EXPECT_EQ(hits, 3) << "x = 0.2, 0.4 and 0.6";
    EXPECT_GT(misses, 0);
}

TEST_F(PlayerAttackTest, TheZoneFollowsOnlyTheMarkerAndAMissPlaysItsSound) {
    engine::Object* p = attack_panel();
    engine::Object* zone = p->find_child("AttakZone");
    zone->set_local_position({0, -0.47f, 0});
    // A decoy-like stranger over the zone does not count.
    engine::Object* other = node("FaceAttakZone_1", p);
    other->set_local_position({0, -0.47f, 0});
    auto* oa = other->add_component<engine::BoxArea>();
    oa->set_clickable(false);
    frame();
    // The marker still stands at -2, so the only thing over the target is the stranger.
    EXPECT_FALSE(PlayerAttak::WinStatus);
    p->find_child("AttakMetka")->set_local_position({0, -0.47f, -1});
    frame();
    EXPECT_TRUE(PlayerAttak::WinStatus);
    p->find_child("AttakMetka")->set_local_position({2, -0.47f, -1});
    frame();
    EXPECT_FALSE(PlayerAttak::WinStatus);
    // The marker has just left the target, so this press is judged a miss.
    p->get_component<PlayerAttak>()->on_press();
    EXPECT_TRUE(triggered(p, "Miss"));
    EXPECT_EQ(clones("Miss"), 1);
}

TEST_F(PlayerAttackTest, TheEndOfTheAttackOpensTheFirstLivingEnemysAttack) {
    started_fight(3);
    // The first enemy is dead, so its turn passes to the second. The third stays closed although
    // it lives, because one attack opens at a time.
    fighter(0)->isLife = false;
    engine::Object* p = attack_panel();
    p->get_component<PlayerAttak>()->End();
    EXPECT_FALSE(p->active_self());
    EXPECT_FALSE(fighter(0)->object().find_child("FighterAttakPanel")->active_self());
    EXPECT_TRUE(fighter(1)->object().find_child("FighterAttakPanel")->active_self());
    EXPECT_FALSE(fighter(2)->object().find_child("FighterAttakPanel")->active_self());
}

// The four buttons, pressed and released in three ways.
TEST_F(PlayerAttackTest, ButtonsActOnReleaseOverThemOrWhereverTheirClassAllows) {
    enum class Way { release_over, slide_off, slide_off_and_back };
    struct Case {
        const char* cls;
        Way way;
        bool acts;
    };
    // Fight_AttackButton and ProtectButton act even when the finger has slid off before the
    // release. Fight_AttakLevel and Fight_ReturnToStandart act only when it is over them at the
    // release, and sliding back on counts again.
    const Case cases[] = {
        {"Fight_AttackButton", Way::release_over, true},      {"Fight_AttackButton", Way::slide_off, true},
        {"Fight_AttakLevel", Way::release_over, true},        {"Fight_AttakLevel", Way::slide_off, false},
        {"Fight_AttakLevel", Way::slide_off_and_back, true},  {"Fight_ReturnToStandart", Way::slide_off, false},
        {"Fight_ReturnToStandart", Way::release_over, true},  {"ProtectButton", Way::slide_off, true},
    };
    engine::Object* sound = scene.create_template_object("Click");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cls << " way " << static_cast<int>(c.way));
        engine::Object* from = node("From", nullptr);
        // Given an animator because Fight_AttakLevel writes the chosen level into the object it
        // opens.
        engine::Object* to = node("To", nullptr, true);
        to->set_active(false);
        engine::Object* b = scene.create_object("Button", nullptr, false);
        b->set_local_position({30, 0, 0});
        b->add_component<engine::BoxArea>()->set_size({1, 1});
        const std::string cls = c.cls;
        if (cls == "Fight_AttackButton") {
            auto* x = b->add_component<Fight_AttackButton>();
            x->StandartButtonsObj = from;
            x->AttakLevelsObj = to;
            x->ButtonSoundObj = sound;
        } else if (cls == "Fight_AttakLevel") {
            auto* x = b->add_component<Fight_AttakLevel>();
            x->AttakButtonsObj = from;
            x->AttakOptionObj = to;
            x->LevelAttak = 3;
            x->ButtonSoundObj = sound;
        } else if (cls == "Fight_ReturnToStandart") {
            auto* x = b->add_component<Fight_ReturnToStandart>();
            x->LevelsObj = from;
            x->StandartButtonsObj = to;
        } else {
            auto* x = b->add_component<ProtectButton>();
            x->StandartButtonsObj = from;
            x->ProtectLevelsObj = to;
            x->ButtonSoundObj = sound;
        }
        b->set_active(true);
        // The button is one unit wide around x = 30, so 33 is clearly outside.
        const engine::Vec2 on{30, 0}, off{33, 0};
        // One pointer event per frame, so the button's scale can be checked after each stage of
        // the gesture: 0.85 while held, 1 once the finger is off.
        engine::run_frame(scene, {character_test::kFrame, {{engine::PointerPhase::press, on}}});
        EXPECT_FLOAT_EQ(b->local_scale().x, 0.85f) << "pressed";
        if (c.way != Way::release_over) {
            engine::run_frame(scene, {character_test::kFrame, {{engine::PointerPhase::move, off}}});
            EXPECT_FLOAT_EQ(b->local_scale().x, 1) << "slid off";
        }
        if (c.way == Way::slide_off_and_back) {
            engine::run_frame(scene, {character_test::kFrame, {{engine::PointerPhase::move, on}}});
            EXPECT_FLOAT_EQ(b->local_scale().x, 0.85f) << "back on";
        }
        const engine::Vec2 end = c.way == Way::slide_off ? off : on;
        engine::run_frame(scene, {character_test::kFrame, {{engine::PointerPhase::release, end}}});
        EXPECT_EQ(to->active_self(), c.acts);
        EXPECT_EQ(from->active_self(), !c.acts);
        EXPECT_FLOAT_EQ(b->local_scale().x, 1);
        // Fight_ReturnToStandart gets no sound above, so it leaves no copy even when it acts. For
        // the others a release that does nothing must also stay silent.
        EXPECT_EQ(clones("Click"), c.acts && cls != "Fight_ReturnToStandart" ? 1 : 0);
        // The level is handed over only when the button acts; after a slide-off there is nothing
        // to read.
        if (c.acts && cls == "Fight_AttakLevel") {
            EXPECT_EQ(integer(to, "SpeedLevel"), 3);
        }
        scene.for_each_object([&](engine::Object& o) { if (o.name() == "Click(Clone)") engine::destroy(&o); }, true);
        for (engine::Object* o : {from, to, b}) engine::destroy(o);
        scene.flush_destroyed();
    }
}

}  // namespace
