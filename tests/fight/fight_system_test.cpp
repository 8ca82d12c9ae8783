// The fight controller and its enemies: start, hit points and armour, the player's hits, the focus,
// regeneration, a win and a loss.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "fight/fight_scene.h"
#include "world/Character.h"

namespace {

using fight_test::FightScene;

class FightSystemTest : public FightScene {};

TEST_F(FightSystemTest, StartCollectsNumberedEnemiesFocusesTheFirstAndStartsAtTenHitPoints) {
    // Both values differ from what the start must leave behind, so the checks for 10 hit points
    // and 0 armour cannot pass by chance.
    Character::HP = 4;
    Character::Armor = 2;
    engine::Object* f = fight(3);
    // A gap in the numbering ends the list: "Fighter_5" after a missing 4 is not an enemy.
    enemy(arena, 5);
    // The start has two halves. Switching the object on already sets isFight and the hit points,
    // while the start panel stays hidden until StartFight().
    f->set_active(true);
    EXPECT_TRUE(FightSystem::isFight);
    EXPECT_EQ(Character::HP, 10) << "every fight starts with 10 hit points";
    EXPECT_TRUE(start->active_self() == false) << "the start panel waits for the fight's animation";

    f->get_component<FightSystem>()->StartFight();
    // An assertion that stops the test, because the loop below indexes three enemies.
    ASSERT_EQ(FightSystem::Fighters.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&fighter(i)->object(), arena->find_child("Fighter_" + std::to_string(i + 1)));
        EXPECT_TRUE(fighter(i)->isLife);
        EXPECT_EQ(fighter(i)->HP, 10);
    }
    EXPECT_EQ(FightSystem::FocusedFighter.get(), fighter(0));
    EXPECT_EQ(Character::Armor, 0);
    EXPECT_TRUE(start->active_self());
    EXPECT_EQ(hp_text(), "10/10");
    EXPECT_FLOAT_EQ(line_width(player_line()), 36);
    // The marker stands on the first enemy's line and keeps its own depth.
    const engine::Vec3 marker = f->find_child("FightFocus")->position();
    // The marker began at x 0, y 0 and must reach the line at x 2, y 1. Moving to the enemy's own
    // origin would fail on y.
    const engine::Vec3 line = fighter(0)->object().find_child("FighterHP")->position();
    EXPECT_FLOAT_EQ(marker.x, line.x);
    EXPECT_FLOAT_EQ(marker.y, line.y);
    EXPECT_FLOAT_EQ(marker.z, -3);
}

TEST_F(FightSystemTest, AFightWithoutEnemiesEndsAsAWinWithAWarningNamingTheTemplate) {
    // Room and camera are switched off first, so finding them active afterwards proves that the
    // end of the fight switched them on.
    room->set_active(false);
    camera->set_active(false);
    engine::Object* f = started_fight(0);
    EXPECT_TRUE(warned("Fight \"Fight_T\": no enemy"));
    EXPECT_TRUE(FightSystem::isWin);
    EXPECT_FALSE(FightSystem::isFight);
    // Destruction is only marked until the flush, so the pointer can still be read here.
    EXPECT_TRUE(f->destroyed());
    EXPECT_TRUE(room->active_self()) << "the room comes back";
    EXPECT_TRUE(camera->active_self());
}

TEST_F(FightSystemTest, EnemyHitsGoThroughArmourFirst) {
    // Armour takes the hit first and only the rest reaches the hit points. With armour 3 and a hit
    // of 5, 2 points get through: 10 becomes 8 and armour stops at 0, while Col runs on to 3 - 5 =
    // -2. Without armour Col is not counted down, so a hit of 3 leaves it at 0 and the hit points
    // at 7.
    struct Case {
        int armour, minForce, forced;
        int hp, armourAfter, col;
        bool dead;
    };
    // Col starts at the armour of the defence that gave it and counts on below 0.
    const Case cases[] = {
        {0, 1, 3, 7, 0, 0, false},  {3, 1, 2, 10, 1, 1, false}, {3, 1, 5, 8, 0, -2, false},
        {3, 1, 3, 10, 0, 0, false}, {0, 9, 12, 0, 0, 0, true},  {2, 5, 13, -1, 0, -11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "armour " << c.armour << ", hit " << c.forced);
        started_fight(1);
        fighter(0)->MinForce = c.minForce;
        // An upper bound of 20 is above every forced hit in the table, and each minForce is below
        // its own, so the forced values are ones the range could really give.
        fighter(0)->MaxForce = 20;
        if (c.armour > 0) FightSystem::AddArmor(c.armour);
        clear_triggers(player_line());
        // The draw is queued right before the hit, after the start and the armour, so that
        // PlayerDamage() is the one to take it.
        engine::random::force_next_draws({static_cast<double>(c.forced)});
        FightSystem::PlayerDamage();
        EXPECT_EQ(Character::Armor, c.armourAfter);
        EXPECT_EQ(integer(player_line()->find_child("ProtectIcons"), "Col"), c.col);
        // The hp column is not compared in the fatal rows, because the loss sets the hit points to
        // 0. In the last row the hit alone would leave 10 - (13 - 2) = -1.
        if (c.dead) {
            EXPECT_EQ(Character::HP, 0) << "a loss sets the hit points to 0";
            EXPECT_TRUE(triggered(player_line(), "Die"));
            EXPECT_FALSE(FightSystem::isFight);
            EXPECT_FALSE(FightSystem::isWin);
            EXPECT_TRUE(gone(root, "FightTheme"));
        } else {
            EXPECT_EQ(Character::HP, c.hp);
            // A hit that armour absorbs completely must not play the damage animation: armour 3
            // against a hit of 3 leaves 10 hit points and no trigger.
            EXPECT_EQ(triggered(player_line(), "Damage"), c.hp < 10);
            EXPECT_TRUE(FightSystem::isFight);
        }
        engine::destroy(root);
        scene.flush_destroyed();
    }
}

TEST_F(FightSystemTest, TheDamageOfAnEnemyIsDrawnFromMinForceUpToButNotIncludingMaxForce) {
    started_fight(2);
    fighter(0)->MinForce = 1;
    fighter(0)->MaxForce = 3;
    fighter(1)->MinForce = 50;  // the focused enemy's range counts, whichever attacks
    fighter(1)->MaxForce = 60;
    bool seen[4] = {};
    // With only 1 and 2 possible, 200 draws make it practically certain that both turn up.
    for (int i = 0; i < 200; ++i) {
        // Hit points and the remembered old value are reset together, so hits do not add up to a
        // loss and each damage is measured from 10. Armour is 0 after the start, so the whole hit
        // shows.
        Character::HP = 10;
        FightSystem::OldPlayerHP = 10;
        FightSystem::PlayerDamage();
        const int damage = 10 - Character::HP;
        // These bounds come before the write to seen, which has four entries, and stop the test on
        // a value outside them.
        ASSERT_GE(damage, 1);
        ASSERT_LE(damage, 2);
        seen[damage] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2]);
}

TEST_F(FightSystemTest, PlayerHitsTakeOneTwoOrFiveTimesThePlayersForce) {
    // Levels 1, 2 and 3 multiply the force by 1, 2 and 5: level 3 with force 2 takes 10 from 20.
    // Levels 0 and 4 lie outside the range and change nothing, which the null trigger marks.
    struct Case {
        int level, force, hpAfter;
        const char* trigger;
    };
    const Case cases[] = {{1, 1, 19, "Damage_1"}, {2, 1, 18, "Damage_2"}, {3, 1, 15, "Damage_3"},
                          {3, 2, 10, "Damage_3"}, {0, 1, 20, nullptr},     {4, 3, 20, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", force " << c.force);
        engine::Object* f = fight(1);
        // MaxHP is raised while the fight is still inactive, because the start fills HP from it;
        // each enemy then begins with 20.
        arena->find_child("Fighter_1")->get_component<Fighter>()->MaxHP = 20;
        f->get_component<FightSystem>()->PlayerForce = c.force;
        f->set_active(true);
        f->get_component<FightSystem>()->StartFight();
        Fighter* e = fighter(0);
        e->Damage(c.level);
        EXPECT_EQ(e->HP, c.hpAfter);
        // All three triggers are checked, so a wrong one fails as well as a missing one. For a
        // null trigger the && stops before the comparison, which would otherwise read a null
        // string.
        for (const char* t : {"Damage_1", "Damage_2", "Damage_3"})
            EXPECT_EQ(triggered(&e->object(), t), c.trigger && std::string(t) == c.trigger) << t;
        if (c.trigger) {
            // The bar scales with the enemy's own maximum: 15 of 20 hit points give a width of 27.
            EXPECT_FLOAT_EQ(line_width(e->object().find_child("FighterHP")), 36.0f * static_cast<float>(c.hpAfter) / 20);
        }
        engine::destroy(f);
        scene.flush_destroyed();
    }
}

TEST_F(FightSystemTest, AnEnemyAtItsMinHPIsBeatenButKeepsItsLineAndOneAtZeroLosesIt) {
    started_fight(2);
    Fighter* tough = fighter(0);
    // An enemy counts as beaten when it reaches MinHP, not only at 0. The hit brings it down to 3,
    // where it stays.
    tough->MinHP = 3;
    tough->HP = 5;
    tough->Damage(2);
    EXPECT_FALSE(tough->isLife);
    EXPECT_EQ(tough->HP, 3);
    EXPECT_TRUE(triggered(&tough->object(), "EndDamage"));
    EXPECT_FALSE(triggered(&tough->object(), "Damage_2")) << "a beaten enemy plays its end, not a hit";
    engine::Object* line = tough->object().find_child("FighterHP");
    ASSERT_NE(line, nullptr);
    // The line survives because HP is not 0, and it shows the final value: 36 * 3 / 10 = 10.8.
    EXPECT_FLOAT_EQ(line_width(line), 36.0f * 3 / 10);

    Fighter* weak = fighter(1);
    // This enemy keeps a MinHP of 0. A level 3 hit takes five times the force, far more than the 1
    // point left, so the result has to be raised to 0.
    weak->HP = 1;
    weak->Damage(3);
    EXPECT_EQ(weak->HP, 0) << "raised to 0";
    EXPECT_TRUE(gone(&weak->object(), "FighterHP"));

    const int before = tough->HP;
    tough->Damage(3);
    EXPECT_EQ(tough->HP, before) << "a beaten enemy takes no more hits while its death plays";
}

TEST_F(FightSystemTest, TheFocusMovesToTheNextLivingEnemyWhenTheFocusedOneIsBeaten) {
    // Focus starts on index 0, and some rows beat an enemy that is not in focus. Of three, beating
    // index 1 moves the focus to 2, and beating the last one, 2, moves it back to 1. When 2 has
    // already fallen and 1 follows, the search ends at 0.
    struct Case {
        int enemies;
        std::vector<int> beaten;  // in this order
        int focusAfter;           // index, or -1: the marker goes away
    };
    const Case cases[] = {
        {2, {1}, 0}, {2, {0}, 1}, {3, {1}, 2}, {3, {0}, 1}, {3, {2}, 1},
        // The one after the second of three is beaten already: the first living one takes it.
        {3, {2, 1}, 0}, {1, {0}, -1}, {3, {0, 1, 2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemies << " enemies, last beaten " << c.beaten.back());
        engine::Object* f = started_fight(c.enemies);
        // Beaten enemies stay in the list until FightExit(), which is not called here, so the
        // indices keep their meaning through the whole row.
        for (int i : c.beaten) {
            Fighter* e = fighter(i);
            e->HP = 1;
            e->Damage(1);
        }
        engine::Object* marker = f->find_child("FightFocus");
        if (c.focusAfter < 0) {
            // The marker is only switched off, so it can still be found, whereas the music object
            // is destroyed.
            EXPECT_FALSE(marker->active_self());
            EXPECT_TRUE(gone(f, "FightTheme")) << "the fight's music stops";
        } else {
            EXPECT_EQ(FightSystem::FocusedFighter.get(), fighter(c.focusAfter));
            EXPECT_FLOAT_EQ(marker->position().x, fighter(c.focusAfter)->object().position().x);
            EXPECT_FALSE(gone(f, "FightTheme"));
        }
        engine::destroy(f);
        scene.flush_destroyed();
    }
}

TEST_F(FightSystemTest, WithoutAFocusMarkerTheFocusStaysOnTheFirstEnemy) {
    started_fight(2, false);
    // SetFocus() is given the enemy's line, not the enemy. With no marker in the tree even this
    // direct call must leave the focus unchanged.
    FightSystem::SetFocus(fighter(1)->object().find_child("FighterHP"));
    EXPECT_EQ(FightSystem::FocusedFighter.get(), fighter(0));
}

TEST_F(FightSystemTest, TappingAnEnemyAimsAtItUnlessItIsBeaten) {
    started_fight(2);
    const engine::Vec3 second = fighter(1)->object().position();
    // The tap lands on the enemy's centre, inside its one-unit area.
    tap({second.x, second.y});
    EXPECT_EQ(FightSystem::FocusedFighter.get(), fighter(1));
    // The flag is set directly instead of through Damage(), so that no focus change from a defeat
    // mixes with the effect of the tap.
    fighter(0)->isLife = false;
    const engine::Vec3 first = fighter(0)->object().position();
    tap({first.x, first.y});
    EXPECT_EQ(FightSystem::FocusedFighter.get(), fighter(1));
}

TEST_F(FightSystemTest, RegenerationStopsAtTheMaximumAndTriggersOnlyOnAChange) {
    // From 9 with a speed of 3 the result is 10, not 12. At 10 nothing changes, so "Plus" must
    // stay unset.
    struct Case {
        int hp, speed, hpAfter;
        bool plus;
    };
    const Case cases[] = {{9, 3, 10, true}, {10, 3, 10, false}, {4, 2, 6, true}, {1, 1, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " + " << c.speed);
        engine::Object* f = started_fight(1);
        f->get_component<FightSystem>()->RegenirationSpeed = c.speed;
        Character::HP = c.hp;
        // The hit points were changed by hand, so the line is brought up to date first. The
        // triggers are cleared after that, and what is set later comes from the regeneration
        // alone.
        FightSystem::StartUpdateHPLine();
        clear_triggers(player_line());
        FightSystem::Regeniration();
        EXPECT_EQ(Character::HP, c.hpAfter);
        EXPECT_EQ(triggered(player_line(), "Plus"), c.plus);
        EXPECT_FALSE(triggered(player_line(), "Damage"));
        EXPECT_EQ(hp_text(), std::to_string(c.hpAfter) + "/10");
        EXPECT_FLOAT_EQ(line_width(player_line()), 3.6f * static_cast<float>(c.hpAfter));
        engine::destroy(f);
        scene.flush_destroyed();
    }
}

TEST_F(FightSystemTest, AddedArmourIsCappedAtMaxArmor) {
    started_fight(1);
    struct Step {
        int add, armour;
    };
    // Armour adds up until the cap: 0 + 1 gives 1, then 1 + 3 would be 4 but stops at 3, and a
    // further 3 changes nothing. Col follows the capped value.
    for (const Step s : {Step{1, 1}, Step{3, 3}, Step{3, 3}}) {
        FightSystem::AddArmor(s.add);
        EXPECT_EQ(Character::Armor, s.armour);
        EXPECT_EQ(integer(player_line()->find_child("ProtectIcons"), "Col"), s.armour);
    }
}

TEST_F(FightSystemTest, TheLineTextKeepsItsMaximumAndALabelWithoutOneIsWrittenAnewWithAWarning) {
    engine::Object* f = fight(1);
    // The text is replaced before the fight is switched on, so the start already meets a label
    // without a maximum.
    f->find_child("Camera/FightArena/PlayerHP/Canvas/TextHP")->get_component<engine::TextLabel>()->text = "HP";
    f->set_active(true);
    f->get_component<FightSystem>()->StartFight();
    EXPECT_EQ(hp_text(), "10/10");
    EXPECT_TRUE(warned("without \"/\""));
    // The rewritten label now has a "/", so this update goes the normal way and changes only the
    // part before it.
    Character::HP = 7;
    FightSystem::UpdateHPLine();
    EXPECT_EQ(hp_text(), "7/10");
}

TEST_F(FightSystemTest, TheLastEnemyLeavingEndsTheFightAndItsExitBringsTheRoomBack) {
    room->set_active(false);
    camera->set_active(false);
    engine::Object* f = started_fight(2);
    // The enemy with the higher index leaves first, so fighter(0) still names the other one after
    // the list has shrunk.
    fighter(1)->HP = 1;
    fighter(1)->Damage(1);
    // Called by hand, since the test controller plays no death that could lead to it. It takes the
    // enemy off the list, and only the last one to leave sets "End" on the fight.
    fighter(1)->FightExit();
    EXPECT_EQ(FightSystem::Fighters.size(), 1u);
    EXPECT_FALSE(triggered(f, "End"));
    fighter(0)->HP = 1;
    fighter(0)->Damage(1);
    fighter(0)->FightExit();
    EXPECT_TRUE(FightSystem::Fighters.empty());
    EXPECT_TRUE(triggered(f, "End"));
    EXPECT_TRUE(FightSystem::isFight) << "the fight's closing animation runs first";

    // This is the exit of the fight itself, not of an enemy. It settles the win, removes the fight
    // and brings back room and camera.
    f->get_component<FightSystem>()->FightExit();
    EXPECT_TRUE(FightSystem::isWin);
    EXPECT_FALSE(FightSystem::isFight);
    EXPECT_TRUE(f->destroyed());
    EXPECT_TRUE(room->active_self());
    EXPECT_TRUE(camera->active_self());
}

TEST_F(FightSystemTest, ALossClearsTheLastAttackingPlatformAndTheLinesDeathBringsTheCameraBack) {
    room->set_active(false);
    camera->set_active(false);
    engine::Object* platform = tile_at(0, 0);
    // Set before the fight so that its being empty afterwards is the work of Die().
    AttakerPlatform::LetzteAttakerPlatform = platform;
    engine::Object* f = started_fight(1);
    // A win left standing from before must not survive a loss, so the flag starts out true.
    FightSystem::isWin = true;
    FightSystem::Die();
    EXPECT_FALSE(FightSystem::isWin);
    EXPECT_FALSE(AttakerPlatform::LetzteAttakerPlatform);
    EXPECT_EQ(Character::HP, 0);
    EXPECT_EQ(hp_text(), "0/10");
    EXPECT_FLOAT_EQ(line_width(player_line()), 0);

    // Die() empties the line; removing the fight and reviving the camera belong to EndDie(),
    // called by hand here in place of the death animation.
    player_line()->get_component<PlayerHP>()->EndDie();
    // The log text is part of what is tested, so rewording the message breaks this line.
    EXPECT_TRUE(engine::log::find("Das ist End"));
    EXPECT_TRUE(f->destroyed());
    EXPECT_TRUE(camera->active_self());
    EXPECT_TRUE(triggered(camera, "Revitalization"));
}

}  // namespace
