// The enemies' attack (find the symbol) and the player's defence (tap 1 to 4 in order).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "fight/defence/FaceSymbol.h"
#include "fight/defence/FighterAttak.h"
#include "fight/defence/NeededSymbol.h"
#include "fight/defence/ProtectPanel.h"
#include "fight/defence/ProtectSumbol.h"
#include "fight/fight_scene.h"
#include "world/Character.h"

namespace {

using fight_test::FightScene;

// Adds to FightScene the symbol sprites and the two panels that the tests drive. The builders
// assign sound to their buttons, so they may run only after SetUp has created it.
class EnemyAttackTest : public FightScene {
protected:
    void SetUp() override {
        FightScene::SetUp();
        // Registers nine sprites, sym:1_0 to sym:3_2: the set number counts from 1, the item
        // within it from 0.
        for (int set = 1; set <= 3; ++set) {
            for (int i = 0; i < 3; ++i) {
                engine::Sprite s;
                s.name = "sym:" + std::to_string(set) + "_" + std::to_string(i);
                engine::assets().add_sprite(s);
            }
        }
        sound = scene.create_template_object("Click");
    }
    // Looks the sprite up by name. The tests compare these pointers, so two sprites count as equal
    // only when they are the same asset.
    static const engine::Sprite* sym(int set, int i) {
        return engine::assets().sprite("sym:" + std::to_string(set) + "_" + std::to_string(i));
    }

    // Fills an enemy's attack panel with the symbol, its three buttons and the symbol sets.
    FighterAttak* fill_attack_panel(Fighter* enemy, int level) {
        // The panel object already hangs under the enemy; this adds the component and the children
        // that UpdateSymbols works on.
        engine::Object* p = enemy->object().find_child("FighterAttakPanel");
        auto* fa = p->add_component<FighterAttak>();
        fa->Level = level;
        fa->SpritsOption_1 = {sym(1, 0), sym(1, 1), sym(1, 2)};
        fa->SpritsOption_2 = {sym(2, 0), sym(2, 1), sym(2, 2)};
        fa->SpritsOption_3 = {sym(3, 0), sym(3, 1), sym(3, 2)};
        node("BlickNeededSumbol", p)->add_component<engine::SpriteRenderer>();
        for (const char* name : {"NeededSumbol", "FaceSumbol_1", "FaceSumbol_2"}) {
            engine::Object* b = node(name, p);
            // All three start at x 0 and y -1. UpdateSymbols is expected to change x alone, which
            // the slot test checks through the y value.
            b->set_local_position({0, -1, 0});
            b->add_component<engine::SpriteRenderer>();
            b->add_component<engine::BoxArea>()->set_size({0.5f, 0.5f});
            // The std::string makes this a comparison of text; two const char pointers would be
            // compared by address.
            if (std::string(name) == "NeededSumbol") {
                b->add_component<NeededSymbol>()->ButtonSoundObj = sound;
            } else {
                b->add_component<FaceSymbol>()->ButtonSoundObj = sound;
            }
        }
        return fa;
    }
    static float x_of(FighterAttak* fa, const char* child) { return fa->object().find_child(child)->local_position().x; }
    static const engine::Sprite* sprite_of(FighterAttak* fa, const char* child) {
        return fa->object().find_child(child)->get_component<engine::SpriteRenderer>()->sprite;
    }

    // The defence panel with its four number buttons; each label is the first child of the first child.
    engine::Object* defence_panel() {
        // Created inactive and switched on at the end, so the panel first becomes active with its
        // four buttons and their labels in place.
        engine::Object* p = scene.create_object("ProtectPanel", nullptr, false);
        p->set_local_position({40, 0, 0});
        p->add_component<engine::Animator>()->controller = "fight_test";
        p->add_component<ProtectPanel>();
        for (int i = 1; i <= 4; ++i) {
            engine::Object* b = node("Sumbol_" + std::to_string(i), p);
            // One unit apart with areas 0.8 wide, so neighbours do not overlap and a tap at a
            // button's centre hits that button alone.
            b->set_local_position({static_cast<float>(i), 0, 0});
            auto* ps = b->add_component<ProtectSumbol>();
            ps->ClickObj = sound;
            // The two colours differ so that a test can tell a pressed label (grey) from one that
            // is ready (black).
            ps->SleepColor = {0.5f, 0.5f, 0.5f, 1};
            ps->ActiveColor = {0, 0, 0, 1};
            b->add_component<engine::SpriteRenderer>();
            b->add_component<engine::BoxArea>()->set_size({0.8f, 0.8f});
            node("Label", node("Face", b))->add_component<engine::TextLabel>();
        }
        p->set_active(true);
        return p;
    }
    static engine::TextLabel* label(engine::Object* panel, int i) {
        return ProtectSumbol::Label(panel->find_child("Sumbol_" + std::to_string(i)));
    }
    // Texts in button order, 1 to 4, so the result is the shuffle as the player sees it from left
    // to right.
    static std::vector<std::string> labels(engine::Object* panel) {
        std::vector<std::string> out;
        for (int i = 1; i <= 4; ++i) out.push_back(label(panel, i)->text);
        return out;
    }

    engine::Object* sound = nullptr;
};

TEST_F(EnemyAttackTest, TheButtonsTakeTheSlotsTheDrawsGive) {
    struct Case {
        float r1, r2;
        float needed, face1, face2;
    };
    // The first draw picks the slot of NeededSumbol: up to 0.33 left, up to 0.66 middle, above
    // that right. The second places the other two: up to 0.5, FaceSumbol_1 takes the next slot to
    // the right, wrapping round. With 0.5 and 0.5 the needed one is in the middle, FaceSumbol_1 at
    // 1.2 and FaceSumbol_2 at -1.2.
    const Case cases[] = {
        {0.2f, 0.3f, -1.2f, 0, 1.2f},   {0.33f, 0.9f, -1.2f, 1.2f, 0}, {0.5f, 0.5f, 0, 1.2f, -1.2f},
        {0.66f, 0.51f, 0, -1.2f, 1.2f}, {0.9f, 0.1f, 1.2f, -1.2f, 0},  {1.0f, 0.7f, 1.2f, 0, -1.2f},
    };
    started_fight(1);
    FighterAttak* fa = fill_attack_panel(fighter(0), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r1 " << c.r1 << ", r2 " << c.r2);
        // UpdateSymbols takes four draws at level 1: two for the slots, then one for the set and
        // one for the symbol. The last two are filled in so that nothing random is left.
        engine::random::force_next_draws({c.r1, c.r2, 0.1, 0.1});
        fa->UpdateSymbols();
        EXPECT_FLOAT_EQ(x_of(fa, "NeededSumbol"), c.needed);
        EXPECT_FLOAT_EQ(x_of(fa, "FaceSumbol_1"), c.face1);
        EXPECT_FLOAT_EQ(x_of(fa, "FaceSumbol_2"), c.face2);
        EXPECT_FLOAT_EQ(fa->object().find_child("NeededSumbol")->local_position().y, -1) << "y stays";
    }
}

TEST_F(EnemyAttackTest, TheSymbolToFindIsItemOneOrTwoOfTheDrawnSetAndAllThreeAreShown) {
    struct Case {
        float set, which;
        int setIndex, wanted;
    };
    // Both sides of each limit: 0.33 gives set 1 but 0.34 set 2, and 0.66 gives set 2 but 0.67 set
    // 3. For the symbol, 0.5 still gives item 1 and 0.51 gives item 2.
    const Case cases[] = {{0.33f, 0.5f, 1, 1}, {0.34f, 0.51f, 2, 2}, {0.66f, 0.2f, 2, 1}, {0.67f, 0.8f, 3, 2}};
    started_fight(1);
    FighterAttak* fa = fill_attack_panel(fighter(0), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set draw " << c.set << ", button draw " << c.which);
        engine::random::force_next_draws({0.1, 0.1, c.set, c.which});
        fa->UpdateSymbols();
        const engine::Sprite* wanted = sym(c.setIndex, c.wanted);
        EXPECT_EQ(sprite_of(fa, "BlickNeededSumbol"), wanted);
        EXPECT_EQ(sprite_of(fa, "NeededSumbol"), wanted);
        // Compared as sets, because which of the two face buttons gets which leftover symbol does
        // not matter here. A symbol shown twice would leave the set one short.
        const std::set<const engine::Sprite*> shown{sprite_of(fa, "NeededSumbol"), sprite_of(fa, "FaceSumbol_1"),
                                                    sprite_of(fa, "FaceSumbol_2")};
        EXPECT_EQ(shown, (std::set<const engine::Sprite*>{sym(c.setIndex, 0), sym(c.setIndex, 1), sym(c.setIndex, 2)}));
    }
    // No forced draws from here on, so this samples the generator's own values as well as the
    // chosen limits above.
    for (int i = 0; i < 100; ++i) {
        fa->UpdateSymbols();
        const engine::Sprite* s = sprite_of(fa, "NeededSumbol");
        ASSERT_TRUE(s != sym(1, 0) && s != sym(2, 0) && s != sym(3, 0)) << "never item 0";
    }
}

TEST_F(EnemyAttackTest, OnlyLevelTwoTurnsTheSymbolAndOnlyByAQuarterOrAHalf) {
    started_fight(1);
    FighterAttak* fa = fill_attack_panel(fighter(0), 1);
    engine::Object* blick = fa->object().find_child("BlickNeededSumbol");
    // 45 is neither a quarter nor a half turn, so any rotation set at level 1 would show.
    blick->set_local_rotation(45);
    fa->UpdateSymbols();
    EXPECT_FLOAT_EQ(blick->local_rotation(), 45) << "other levels leave it";
    fa->Level = 2;
    // The repeated 1 after the 2 matters: the angles must go 90, 180, 90, where adding them up
    // would give 90, 270, 360.
    for (int forced : {1, 2, 1}) {
        // Level 2 takes one more draw than level 1, and takes it first; the other four follow in
        // the usual order.
        engine::random::force_next_draws({static_cast<double>(forced), 0.1, 0.1, 0.1, 0.1});
        fa->UpdateSymbols();
        EXPECT_FLOAT_EQ(blick->local_rotation(), 90.0f * static_cast<float>(forced)) << "set, not piled up";
    }
    std::set<float> seen;
    for (int i = 0; i < 100; ++i) {
        fa->UpdateSymbols();
        seen.insert(blick->local_rotation());
    }
    // Both angles must turn up within the 100 rounds, and nothing else.
    EXPECT_EQ(seen, (std::set<float>{90, 180}));
}

TEST_F(EnemyAttackTest, TheRightButtonMakesTheEnemyMissAWrongOneLetsItHitAndOnlyTheFirstAnswerCounts) {
    struct Case {
        const char* first;
        const char* second;
        const char* trigger;
        const char* notTrigger;
    };
    // Both buttons are pressed in each row. The trigger must follow the first press, and the
    // second press must not add the opposite one.
    const Case cases[] = {{"NeededSumbol", "FaceSumbol_1", "Miss", "Loss"},
                          {"FaceSumbol_2", "NeededSumbol", "Loss", "Miss"}};
    started_fight(1);
    FighterAttak* fa = fill_attack_panel(fighter(0), 1);
    engine::Object* p = &fa->object();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Both rows use the same panel, so a trigger left from the first would spoil the second.
        clear_triggers(p);
        p->set_active(true);
        // Opens the panel for an answer again; without that the second row's first press would be
        // ignored as a late one.
        fa->StartAttak();
        EXPECT_TRUE(triggered(&fighter(0)->object(), "Attak"));
        p->find_child(c.first)->get_component<engine::Behaviour>();
        for (const char* b : {c.first, c.second}) {
            engine::Object* button = p->find_child(b);
            // Called directly, without a tap, so the panel itself has to ignore the second answer.
            // A button carries one of the two components, so just one of these lines acts.
            if (auto* n = button->get_component<NeededSymbol>()) n->on_press();
            if (auto* f = button->get_component<FaceSymbol>()) f->on_press();
        }
        EXPECT_TRUE(triggered(p, c.trigger));
        EXPECT_FALSE(triggered(p, c.notTrigger));
    }
}

TEST_F(EnemyAttackTest, ALandedHitDamagesThePlayerAndFlashesTheBlood) {
    started_fight(1);
    // The upper end of an int range is left out, so 3 to 4 can only give 3, and HP 7 means the
    // player started from 10.
    fighter(0)->MinForce = 3;
    fighter(0)->MaxForce = 4;
    FighterAttak* fa = fill_attack_panel(fighter(0), 1);
    fa->Attak();
    EXPECT_EQ(Character::HP, 7);
    EXPECT_TRUE(triggered(root->find_child("BludFon"), "Damage"));
}

TEST_F(EnemyAttackTest, EnemiesAttackInListOrderBeatenOnesIncludedThenThePlayersTurnComes) {
    started_fight(3);
    std::vector<FighterAttak*> panels;
    for (int i = 0; i < 3; ++i) panels.push_back(fill_attack_panel(fighter(i), 1));
    fighter(1)->HP = 1;
    fighter(1)->Damage(1);  // beaten, still in the list while its death plays
    engine::Object* buttons = arena->find_child("StandartButtons");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Switched on by hand for the first enemy; for the later ones the previous EndAttak has
        // already done it, as the check below shows.
        panels[static_cast<std::size_t>(i)]->object().set_active(true);
        panels[static_cast<std::size_t>(i)]->EndAttak();
        EXPECT_FALSE(panels[static_cast<std::size_t>(i)]->object().active_self());
        if (i < 2) {
            EXPECT_TRUE(panels[static_cast<std::size_t>(i) + 1]->object().active_self());
        }
        // The player's buttons must stay hidden until the last enemy in the list has finished.
        EXPECT_EQ(buttons->active_self(), i == 2);
    }
    EXPECT_TRUE(engine::log::find("EndAttak"));
}

TEST_F(EnemyAttackTest, AfterALostFightNoOneElseAttacks) {
    started_fight(2);
    FighterAttak* first = fill_attack_panel(fighter(0), 1);
    FighterAttak* second = fill_attack_panel(fighter(1), 1);
    // Must come before EndAttak, which would otherwise hand the turn to the second enemy.
    FightSystem::Die();
    first->object().set_active(true);
    first->EndAttak();
    EXPECT_FALSE(second->object().active_self());
    EXPECT_FALSE(arena->find_child("StandartButtons")->active_self());
}

TEST_F(EnemyAttackTest, TheDefenceIsWonByTappingOneToFourInOrder) {
    struct Case {
        std::vector<int> taps;  // buttons, 1 to 4
        bool win, lose;
        int armourBefore, armourAfter;
    };
    // The labels read 3, 1, 4, 2.
    const Case cases[] = {
        {{2, 4, 1, 3}, true, false, 0, 3},
        {{2, 4, 1, 3}, true, false, 1, 3},  // capped at the maximum, not 4
        {{1}, false, true, 0, 0},
        {{2, 4, 3}, false, true, 2, 2},
        {{2, 2}, false, false, 0, 0},  // a pressed button cannot be tapped again
    };
    started_fight(1);
    engine::Object* p = defence_panel();
    auto* panel = p->get_component<ProtectPanel>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first tap " << c.taps.front() << ", " << c.taps.size() << " taps");
        clear_triggers(p);
        Character::Armor = 0;
        if (c.armourBefore) FightSystem::AddArmor(c.armourBefore);
        // Starts the count at 1 again and brings back the buttons the previous row pressed; the
        // second row taps the same four.
        panel->StartProtect();
        EXPECT_EQ(ProtectPanel::NeededSumbol, 1);
        const char* shown[] = {"3", "1", "4", "2"};
        // Written after StartProtect, which shuffles the numbers and would overwrite them.
        for (int i = 1; i <= 4; ++i) label(p, i)->text = shown[i - 1];
        for (int b : c.taps) {
            // Goes through the world position and the button's area, unlike a direct on_press, so
            // a button whose area is disabled cannot react.
            const engine::Vec3 at = p->find_child("Sumbol_" + std::to_string(b))->position();
            tap({at.x, at.y});
        }
        EXPECT_EQ(triggered(p, "Win"), c.win);
        EXPECT_EQ(triggered(p, "Lose"), c.lose);
        EXPECT_EQ(Character::Armor, c.armourAfter);
        auto* first = p->find_child("Sumbol_" + std::to_string(c.taps.front()));
        // Holds for losing taps too: a wrong button also goes down and turns grey.
        EXPECT_FALSE(first->get_component<engine::BoxArea>()->enabled()) << "pressed";
        EXPECT_EQ(label(p, c.taps.front())->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    }
}

TEST_F(EnemyAttackTest, TheNumbersAreShuffledByThePanelsOwnGeneratorAndTheButtonsComeBackUp) {
    // The panel takes one draw as the seed of its own generator while it is being built, so the
    // value has to be queued before each of the two panels.
    engine::random::force_next_draws({12345});
    engine::Object* a = defence_panel();
    engine::random::force_next_draws({12345});
    engine::Object* b = defence_panel();
    std::set<std::vector<std::string>> orders;
    for (int round = 0; round < 20; ++round) {
        // Both panels are started once per round. Their generators move on with each shuffle, so
        // they agree only while they stay in step.
        a->get_component<ProtectPanel>()->StartProtect();
        b->get_component<ProtectPanel>()->StartProtect();
        std::vector<std::string> shown = labels(a);
        EXPECT_EQ(shown, labels(b)) << "the same seed gives the same order";
        orders.insert(shown);
        // Sorted after the order has been compared and stored, since sorting destroys it. What
        // remains checks that each number appears exactly once.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4"}));
        for (int i = 1; i <= 4; ++i) {
            engine::Object* button = a->find_child("Sumbol_" + std::to_string(i));
            EXPECT_TRUE(button->get_component<engine::BoxArea>()->enabled());
            EXPECT_EQ(label(a, i)->color, (engine::Color{0, 0, 0, 1}));
        }
    }
    // Four numbers have 24 orders, so 20 rounds with three or fewer would mean the shuffle hardly
    // changes.
    EXPECT_GT(orders.size(), 3u);
}

TEST_F(EnemyAttackTest, ALabelThatHoldsNoWholeNumberLosesTheDefenceWithAWarning) {
    started_fight(1);
    engine::Object* p = defence_panel();
    p->get_component<ProtectPanel>()->StartProtect();
    // "1.0" and "1 " begin with the very number that is due, so a parser that stops at the first
    // odd character would accept them.
    for (const char* text : {"", "one", "1.0", "1 "}) {
        SCOPED_TRACE(text);
        clear_triggers(p);
        ProtectPanel::NeededSumbol = 1;
        label(p, 1)->text = text;
        // Pressed directly, because the area may already be disabled after the first round and a
        // tap would then miss.
        p->find_child("Sumbol_1")->get_component<ProtectSumbol>()->on_press();
        EXPECT_TRUE(triggered(p, "Lose"));
        // A label that cannot be read must not move the count on.
        EXPECT_EQ(ProtectPanel::NeededSumbol, 1);
        EXPECT_TRUE(warned("not a whole number"));
        engine::log::clear_capture();
    }
}

TEST_F(EnemyAttackTest, TheEndOfTheDefenceOpensTheFocusedEnemysAttack) {
    started_fight(2);
    // The focus is given through the enemy's FighterHP child. The second enemy is chosen so that
    // simply opening the first one's panel would fail the test.
    FightSystem::SetFocus(fighter(1)->object().find_child("FighterHP"));
    engine::Object* p = defence_panel();
    p->get_component<ProtectPanel>()->End();
    EXPECT_FALSE(p->active_self());
    EXPECT_TRUE(fighter(1)->object().find_child("FighterAttakPanel")->active_self());
    EXPECT_FALSE(fighter(0)->object().find_child("FighterAttakPanel")->active_self());
}

}  // namespace
