// Traps strike only the character's sprite, the moving trap waits out its delay, the invisible trap
// shows itself and hides again, and floor buttons switch appearing platforms from a diagonal neighbour.
#include <gtest/gtest.h>

#include <map>

#include "character/character_scene.h"
#include "engine/areas/box_area.h"
#include "engine/core/log.h"
#include "hazards/BarierStone.h"
#include "hazards/Brennnessel.h"
#include "hazards/ButtonPlatform.h"
#include "hazards/Falle.h"
#include "hazards/InvisibleFalle.h"
#include "rooms/Movefalle.h"
#include "world/PlatformActive.h"

namespace {

// Builds a three by three floor with Vera in the middle and gives traps, nettles and buttons one
// small animator controller whose state names tell what happened. Tests either call a trap's
// contact handlers directly, to choose tag and circumstances, or run frames and let overlapping
// areas do it. Harm shows in the static Character fields, the "Dead" state and the number of sound
// copies, and since all of these last beyond one case, looped tests reset them or compare with a
// count taken before.
class Hazards : public character_test::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        auto& lib = engine::animation_library();
        // Appearance, Disappearance and Activate lead to their states from anywhere, so one object
        // can be shown and hidden repeatedly. Visible and Invisible are declared but move nothing.
        lib.add_controller("hazard_test", engine::Json::parse(R"({
              "parameters": [{"name": "TypeIndex", "type": "int"}, {"name": "Appearance", "type": "trigger"},
                             {"name": "Disappearance", "type": "trigger"}, {"name": "Activate", "type": "trigger"},
                             {"name": "Visible", "type": "trigger"}, {"name": "Invisible", "type": "trigger"}],
              "states": [{"name": "Still", "clip": "idle"}, {"name": "Shown", "clip": "idle"},
                         {"name": "Hidden", "clip": "idle"}, {"name": "Pressed", "clip": "idle"}],
              "transitions": [{"from": "any_state", "to": "Shown", "conditions": [["Appearance"]]},
                              {"from": "any_state", "to": "Hidden", "conditions": [["Disappearance"]]},
                              {"from": "any_state", "to": "Pressed", "conditions": [["Activate"]]}]
            })"),
                           "hazard_test");
        lib.link();
        for (const char* name : {"HitSound", "ShowSound", "HideSound", "ClickSound"})
            sounds[name] = scene.create_template_object(name);
        floor({"###", "###", "###"});
        vera = make_character(1, 1);
        frame();
    }

    // The name has to be one of those made in SetUp; an unknown one would quietly add a null entry
    // to the map.
    engine::ObjectRef sound(const char* name) { return sounds[name]; }
    int copies(const std::string& name) const {
        int n = 0;
        scene.for_each_object([&](engine::Object& o) { n += o.name() == name + "(Clone)" ? 1 : 0; });
        return n;
    }
    // Tells a death by the animation state, so a frame has to run between the blow and this check.
    // Playing "Stand" clears it for the next case.
    static bool died() { return Character::anim && Character::anim->current_state() == "Dead"; }

    // A trap tile with its animator and, as child "Falle", the trap behaviour T.
    template <class T>
    T* trap_on(engine::Object* tile_object) {
        tile_object->add_component<engine::Animator>()->controller = "hazard_test";
        engine::Object* f = scene.create_object("Falle", tile_object, false);
        f->set_tag("Falle");
        auto* t = f->add_component<T>();
        t->DamageSoundObj = sound("HitSound");
        // Falle lacks the two extra sound fields, so this has to be decided at compile time; an
        // ordinary if would not build for it.
        if constexpr (!std::is_same_v<T, Falle>) {
            t->MovefalleSoundObj_1 = sound("ShowSound");
            t->MovefalleSoundObj_2 = sound("HideSound");
        }
        f->add_component<engine::BoxArea>()->set_size({0.2f, 0.2f});
        f->set_active(true);
        return t;
    }

    engine::Object* vera = nullptr;
    std::map<std::string, engine::Object*> sounds;
};

TEST_F(Hazards, TrapsStrikeOnlyTheCharactersSprite) {
    struct Case {
        const char* trap;
        const char* tag;
        bool active;
        bool dies;
    };
    // Falle and Movefalle spare a character who may not act, but InvisibleFalle strikes her even
    // then. For all three the tag of her feet, "Player", does nothing.
    const Case cases[] = {
        {"Falle", "PlayerSprite", true, true},           {"Falle", "Player", true, false},
        {"Falle", "PlayerSprite", false, false},         {"Falle", "Untagged", true, false},
        {"Movefalle", "PlayerSprite", true, true},       {"Movefalle", "Player", true, false},
        {"Movefalle", "PlayerSprite", false, false},     {"InvisibleFalle", "PlayerSprite", true, true},
        {"InvisibleFalle", "PlayerSprite", false, true}, {"InvisibleFalle", "Player", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trap) + " touched by " + c.tag + (c.active ? ", active" : ", inactive"));
        // The loop variable refers into the array, so the subtraction gives the case's index.
        // Starting at column 5 keeps the tiles clear of the floor, and each case gets one of its
        // own.
        engine::Object* t = tile(5 + static_cast<int>(&c - cases), 0);
        const std::string kind = c.trap;
        engine::Behaviour* trap = nullptr;
        if (kind == "Falle") trap = trap_on<Falle>(t);
        if (kind == "Movefalle") trap = trap_on<Movefalle>(t);
        if (kind == "InvisibleFalle") trap = trap_on<InvisibleFalle>(t);
        Character::isActive = c.active;
        // Brings her back from the "Dead" state of an earlier case, which died() would otherwise
        // still report.
        Character::anim->play("Stand");
        // Earlier cases leave their sound copies in the scene, so only the increase counts.
        const int hits = copies("HitSound");
        trap->on_trigger_enter(engine::Contact{vera->ref(), "X", c.tag});
        frame();
        EXPECT_EQ(copies("HitSound") - hits, c.dies ? 1 : 0);
        EXPECT_EQ(died(), c.dies);
        if (c.dies) {
            EXPECT_FALSE(Character::isActive);
        }
    }
}

TEST_F(Hazards, NettlesStingTheFeetOnceAndKillOnlyWithTheLastHitPoint) {
    struct Case {
        const char* name;
        const char* tag;
        bool active, hurt;
        int hp, hp_after, stings, marks;
        bool dies;
    };
    // Nettles go by the feet, the opposite of the traps: "Player" is stung and "PlayerSprite" is
    // not. A sting takes one point, so 10 becomes 9 with three blood marks, while 1 becomes 0,
    // which kills and leaves no marks.
    const Case cases[] = {
        {"the feet step in", "Player", true, false, 10, 9, 1, 3, false},
        {"the sprite's area", "PlayerSprite", true, false, 10, 10, 0, 0, false},
        {"while she is held", "Player", false, false, 10, 10, 0, 0, false},
        {"while a hurt still plays", "Player", true, true, 10, 10, 0, 0, false},
        {"the last hit point", "Player", true, false, 1, 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* patch = scene.create_object("Nettles", tile_at(2, 1));
        auto* nettles = patch->add_component<Brennnessel>();
        nettles->DamageSoundObj = sound("HitSound");
        Character::HP = c.hp;
        Character::isActive = c.active;
        // A hurt that is still playing shields her, so this is set for each case and not left over
        // from the sting before.
        Character::isDamage = c.hurt;
        Character::BlutIndex = 0;
        Character::anim->play("Stand");
        const int hits = copies("HitSound");
        nettles->on_trigger_enter(engine::Contact{vera->ref(), "Feet", c.tag});
        frame();
        EXPECT_EQ(copies("HitSound") - hits, c.stings);
        EXPECT_EQ(Character::HP, c.hp_after);
        EXPECT_EQ(Character::BlutIndex, c.marks);
        EXPECT_EQ(died(), c.dies);
        // Removed before the next case puts its own patch on the same tile.
        engine::destroy(patch);
        frame();
    }
}

// The sprite glides after the feet and can touch the patch again on the way out: only the step onto
// it stings, even once the hurt is over.
TEST_F(Hazards, StepsOntoAndOffNettlesStingOnce) {
    engine::Object* patch = scene.create_object("Nettles", tile_at(2, 1), false);
    patch->add_component<Brennnessel>()->DamageSoundObj = sound("HitSound");
    auto* area = patch->add_component<engine::BoxArea>();
    area->set_size({0.2f, 0.2f});
    // Lets the tap go through to the tile beneath; otherwise the patch could take it and she would
    // not walk.
    area->set_clickable(false);
    patch->set_active(true);
    Character::HP = 10;
    frame();
    tap(character_test::lattice(2, 1));
    walk_until_still();
    ASSERT_EQ(vera->local_position().xy(), character_test::lattice(2, 1));
    EXPECT_EQ(copies("HitSound"), 1);
    // The hurt is ended by hand before she steps off. Were it still running, it would block a
    // second sting by itself and the test would prove nothing about leaving.
    Character::isDamage = false;
    tap(character_test::lattice(2, 0));
    walk_until_still();
    ASSERT_EQ(vera->local_position().xy(), character_test::lattice(2, 0));
    EXPECT_EQ(copies("HitSound"), 1) << "stepping off stings no more";
    EXPECT_EQ(Character::HP, 9);
}

TEST_F(Hazards, PlainTrapUnderTheFeetKillsThroughTheSpritesArea) {
    // The trap lies where Vera stands: both her areas overlap it, only the sprite's counts.
    engine::Object* here = tile_at(1, 1);
    trap_on<Falle>(here);
    // No handler is called here; the frame finds the overlap itself. Her two areas both touch the
    // trap, so a count of 1 shows that one of them was ignored.
    frame();
    EXPECT_EQ(copies("HitSound"), 1);
    EXPECT_TRUE(died());
    EXPECT_FALSE(Character::isActive);
}

TEST_F(Hazards, MovingTrapWaitsOutItsDelay) {
    struct Case {
        float pause;
        bool frozen_at_first;
    };
    for (const Case c : {Case{0.0f, false}, Case{0.3f, true}}) {
        SCOPED_TRACE("StartPouse " + std::to_string(c.pause));
        // Gives each case a tile of its own: 0.0 goes to row 0 and 0.3 to row 3.
        engine::Object* t = tile(7, static_cast<int>(c.pause * 10));
        t->add_component<engine::Animator>()->controller = "hazard_test";
        engine::Object* f = scene.create_object("Falle", t, false);
        f->set_tag("Falle");
        auto* m = f->add_component<Movefalle>();
        m->StartPouse = c.pause;
        m->MoveType = 2;
        f->set_active(true);
        auto* a = t->get_component<engine::Animator>();
        // During the delay the tile's animator is switched off and its TypeIndex is still 0; the
        // trap's MoveType of 2 arrives when the wait is over. Without a delay both are in place at
        // once.
        EXPECT_EQ(a->enabled(), !c.frozen_at_first);
        EXPECT_EQ(a->get_integer("TypeIndex"), c.frozen_at_first ? 0 : 2);
        EXPECT_FLOAT_EQ(m->time, c.pause);
        frames(5);  // 0.25 s: still waiting when there is a delay
        EXPECT_EQ(a->enabled(), !c.frozen_at_first);
        // Eight frames make 0.4 s, past the delay of 0.3 s.
        frames(3);
        EXPECT_TRUE(a->enabled());
        EXPECT_EQ(a->get_integer("TypeIndex"), 2);

        // Entering the room again restarts the wait.
        m->SetStartPouse();
        EXPECT_EQ(a->enabled(), !c.frozen_at_first);
    }
}

TEST_F(Hazards, InvisibleTrapShowsItselfAndHidesAgain) {
    engine::Object* t = tile(5, 0);
    auto* trap = trap_on<InvisibleFalle>(t);
    auto* a = t->get_component<engine::Animator>();
    frame();

    // A stranger's contact is logged with its tag but neither shows the trap nor makes a sound.
    // The reference is empty, so the handler has to get by on the tag alone.
    trap->on_trigger_enter(engine::Contact{{}, "Grass", "Grass"});
    frame();
    EXPECT_TRUE(engine::log::find("col.tag = Grass"));
    EXPECT_EQ(a->current_state(), "Still");
    EXPECT_EQ(copies("HitSound") + copies("ShowSound"), 0);

    // A single touch does everything together: the trap appears with its own sound, strikes with
    // the hit sound and kills.
    trap->on_trigger_enter(engine::Contact{vera->ref(), "ChSprite", "PlayerSprite"});
    frame();
    EXPECT_EQ(a->current_state(), "Shown");
    EXPECT_EQ(copies("HitSound"), 1);
    EXPECT_EQ(copies("ShowSound"), 1);
    EXPECT_TRUE(died());

    // Leaving is judged by the same tag as entering. The feet going away keep the trap in view,
    // and it hides when the sprite leaves.
    trap->on_trigger_leave(engine::Contact{vera->ref(), "Feet", "Player"});
    frame();
    EXPECT_EQ(a->current_state(), "Shown");
    trap->on_trigger_leave(engine::Contact{vera->ref(), "ChSprite", "PlayerSprite"});
    frame();
    EXPECT_EQ(a->current_state(), "Hidden");
    EXPECT_EQ(copies("HideSound"), 1);
}

TEST_F(Hazards, BarrierMakesItsSoundWhereTheTemplateStands) {
    engine::Object* s = scene.create_template_object("OpenSound");
    s->set_local_position({2, 3, 4});
    engine::Object* barrier = scene.create_object("Barrier");
    auto* b = barrier->add_component<BarierStone>();
    b->OpenBarierSoundObj = s;
    b->CreateOpenSound();
    engine::Object* copy = scene.find("OpenSound(Clone)");
    ASSERT_NE(copy, nullptr);
    // The copy takes the template's place and not that of the barrier, which stands elsewhere.
    EXPECT_EQ(copy->position(), (engine::Vec3{2, 3, 4}));
    b->OpenBarierSoundObj = {};
    b->CreateOpenSound();  // without a template: nothing, no crash
}

// Adds two platforms in opposite states, the first there and the second gone, so one press of a
// button has to move them in opposite directions. Each test places its own button relative to
// Vera, and that button is wired to both platforms.
class FloorButton : public Hazards {
protected:
    void SetUp() override {
        Hazards::SetUp();
        // Two platforms of the row: one there from the start, one not.
        for (bool start : {true, false}) {
            engine::Object* p = scene.create_object(start ? "Shown" : "Gone", nullptr, false);
            // Set before the platform is switched on, so that it starts in this state.
            p->add_component<PlatformActive>()->Active = start;
            p->add_component<engine::Animator>()->controller = "hazard_test";
            p->set_active(true);
            platforms.push_back(p);
        }
        frame();
    }

    static bool active_flag(engine::Object& p) { return p.get_component<PlatformActive>()->Active; }

    // A button at room point (x, y) relative to Vera's place.
    ButtonPlatform* button(float dx, float dy) {
        // Placed by world position, since the button's parent is the room while the offset is
        // measured from Vera. The frame at the end lets the new button start up before it is
        // pressed.
        engine::Object* b = scene.create_object("Button", room, false);
        engine::Vec3 v = vera->position();
        b->set_position({v.x + dx, v.y + dy, v.z});
        auto* bp = b->add_component<ButtonPlatform>();
        bp->SoundObj = sound("ClickSound");
        for (engine::Object* p : platforms) bp->ActivePlatforms.push_back(p);
        b->add_component<engine::Animator>()->controller = "hazard_test";
        b->set_active(true);
        frame();
        return bp;
    }

    std::vector<engine::Object*> platforms;
};

TEST_F(FloorButton, SwitchesOnlyFromADiagonalNeighbour) {
    struct Case {
        float dx, dy;
        bool switches;
    };
    // A diagonal neighbour lies half a unit away on both axes. One unit along a single axis is
    // refused, and so are (1, 1), the right direction but too far, and the tile she stands on.
    const Case cases[] = {{0.5f, 0.5f, true}, {-0.5f, 0.5f, true}, {0.5f, -0.5f, true}, {0.0f, 1.0f, false},
                          {1.0f, 0.0f, false}, {1.0f, 1.0f, false}, {0.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("button at (" + std::to_string(c.dx) + ", " + std::to_string(c.dy) + ") from Vera");
        ButtonPlatform* b = button(c.dx, c.dy);
        // The first letter of this method's name is a Cyrillic one that looks like a Latin C, so
        // the name is best copied rather than typed.
        EXPECT_EQ(b->СontiguousLocation(), c.switches);
        b->on_press();
        frame();
        // The first platform starts on and the second off, so a press that counts swaps the two
        // flags and one that is refused leaves them as they were.
        EXPECT_EQ(active_flag(*platforms[0]), !c.switches);
        EXPECT_EQ(active_flag(*platforms[1]), c.switches);
        if (c.switches) {
            EXPECT_EQ(b->object().get_component<engine::Animator>()->current_state(), "Pressed");
            EXPECT_EQ(platforms[0]->get_component<engine::Animator>()->current_state(), "Hidden");
            EXPECT_EQ(platforms[1]->get_component<engine::Animator>()->current_state(), "Shown");
            // Also restores the starting state that the next case relies on, since the platforms
            // are shared by the whole loop.
            b->on_press();  // the second press puts every platform back
            frame();
            EXPECT_TRUE(active_flag(*platforms[0]));
            EXPECT_FALSE(active_flag(*platforms[1]));
            EXPECT_EQ(platforms[0]->get_component<engine::Animator>()->current_state(), "Shown");
            EXPECT_EQ(platforms[1]->get_component<engine::Animator>()->current_state(), "Hidden");
        }
        engine::destroy(&b->object());
        frame();
    }
}

TEST_F(FloorButton, IgnoresTapsWhileThePlayerCannotActOrVeraIsMidStep) {
    ButtonPlatform* b = button(0.5f, 0.5f);
    Character::isActive = false;
    b->on_press();
    EXPECT_TRUE(active_flag(*platforms[0]));
    Character::isActive = true;
    // An offset of the sprite from its parent is what marks her as being between two tiles. She
    // may act again by now, so this alone has to stop the press.
    ChSprite::Obj->set_local_position({0.2f, 0, -10});
    b->on_press();
    EXPECT_TRUE(active_flag(*platforms[0]));
    EXPECT_EQ(copies("ClickSound"), 0);
}

TEST_F(FloorButton, AnObjectWithoutASwitchIsSkippedWithAWarning) {
    engine::Object* plain = scene.create_object("PlainTile");
    ButtonPlatform* b = button(0.5f, 0.5f);
    // The list now holds a tile without a switch, the two platforms and an empty reference. With
    // the odd entries at both ends, the platforms switch only if the loop goes on after the first
    // one, and the last must do no harm.
    b->ActivePlatforms.insert(b->ActivePlatforms.begin(), plain->ref());
    b->ActivePlatforms.push_back({});
    // Called directly, past the checks of position and readiness in on_press, so only the walk
    // through the list is tested.
    b->Event();
    EXPECT_TRUE(engine::log::find("PlainTile carries no PlatformActive"));
    EXPECT_FALSE(active_flag(*platforms[0]));
    EXPECT_TRUE(active_flag(*platforms[1]));
}

}  // namespace

namespace {

TEST_F(Hazards, AHitSheSurvivesLeavesThreeBloodMarksADeathNone) {
    struct Case {
        int hp, force;
        bool hurt_already;
        int marks;
    };
    // 10 - 3 leaves 7, so she lives and bleeds. 3 - 3 and 2 - 5 both kill, exactly and with damage
    // to spare, and leave no marks. In the last case the hurt already running turns the blow away.
    const Case cases[] = {{10, 3, false, 3}, {3, 3, false, 0}, {2, 5, false, 0}, {10, 3, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("HP " + std::to_string(c.hp) + ", hit " + std::to_string(c.force) +
                     (c.hurt_already ? ", hurt already" : ""));
        Character::HP = c.hp;
        // Static like the rest of Character, so the marks of the case before would otherwise be
        // counted again.
        Character::BlutIndex = 0;
        Character::isDamage = c.hurt_already;
        Character::isActive = true;
        Character::Damage(c.force);
        EXPECT_EQ(Character::BlutIndex, c.marks);
    }
}

}  // namespace
