// The character controller: steps along a way string, facing, turning to objects, hurt and death,
// neighbour tests, initialisation and the character's cell.
#include <gtest/gtest.h>

#include "character/character_scene.h"
#include "rooms/Kamera.h"
#include "rooms/Portal.h"
#include "world/Climber.h"
#include "world/Looker.h"

namespace {

using character_test::CharacterScene;
using character_test::lattice;

class CharacterController : public CharacterScene {
protected:
    // Turns a column and row of the floor drawing into the map index that PosInMap should hold.
    // IndexInMap works in floats, so the result is rounded to whole numbers before the tests
    // compare it for equality.
    engine::Vec2 cell_of(int column, int row) const {
        engine::Vec2 c = Map::IndexInMap(lattice(column, row));
        return {std::nearbyint(c.x), std::nearbyint(c.y)};
    }
};

TEST_F(CharacterController, TwoLetterWayStepsRightThenUpAndFinishes) {
    floor({"###", "###", "###"});
    engine::Object* ch = make_character(1, 1);
    ASSERT_EQ(Character::PosInMap, cell_of(1, 1));
    engine::Object* say = ch->find_child("ChComponents/ChSprite/SayPos");

    // Way is used up from its end, so a route is written backwards: the last letter is the first
    // step.
    Character::Way = "UR";
    Character::Move();
    EXPECT_EQ(Character::PosInMap, cell_of(2, 1)) << "the last letter, R, goes first";
    EXPECT_EQ(*Character::Way, "U");
    EXPECT_TRUE(Character::isUp);
    EXPECT_TRUE(Character::isRight);
    EXPECT_FALSE(Character::rend->flip_x);
    EXPECT_FLOAT_EQ(say->local_position().x, 0.3f);
    // The object is already on the new cell while the sprite is set back by the same half cell,
    // (-0.5, -0.5), and so is still drawn where it was. The glide then brings that offset to zero.
    EXPECT_EQ(ch->local_position().xy(), lattice(2, 1));
    EXPECT_EQ(sprite_local(), (engine::Vec3{-0.5f, -0.5f, -10}));
    EXPECT_TRUE(animator().get_bool("Move"));

    frames(8);  // the glide of the first step ends and the second step starts in the same frame
    EXPECT_EQ(Character::PosInMap, cell_of(2, 0));
    EXPECT_EQ(*Character::Way, "");
    EXPECT_TRUE(Character::isUp);
    EXPECT_FALSE(Character::isRight);
    EXPECT_TRUE(Character::rend->flip_x) << "facing left mirrors the sprite";
    EXPECT_FLOAT_EQ(say->local_position().x, -0.3f);
    // The second step moved the object by (-0.5, 0.5), so the sprite starts this glide at the
    // opposite offset.
    EXPECT_EQ(sprite_local(), (engine::Vec3{0.5f, -0.5f, -10}));

    frames(8);
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
    EXPECT_EQ(ch->local_position().xy(), lattice(2, 0));
    EXPECT_FALSE(animator().get_bool("Move")) << "FinishMove stops the walking clip";
}

TEST_F(CharacterController, EachLetterStepsItsCellMovesHalfACellAndSetsTheFacing) {
    struct Case {
        const char* way;
        int column, row;  // the cell the step leads to, from (1, 1)
        engine::Vec3 move;
        bool up, right;
    };
    // On screen the columns run up to the right and the rows down to the right. From (1, 1), "R"
    // leads to column 2 by (0.5, 0.5), and "D" leads to row 2 by (0.5, -0.5).
    const Case cases[] = {
        {"D", 1, 2, {0.5f, -0.5f, 0}, false, true}, {"L", 0, 1, {-0.5f, -0.5f, 0}, false, false},
        {"U", 1, 0, {-0.5f, 0.5f, 0}, true, false}, {"R", 2, 1, {0.5f, 0.5f, 0}, true, true},
        {"X", 2, 1, {0.5f, 0.5f, 0}, true, true},  // any other letter steps as "R"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Each case gets a fresh scene by hand. TearDown has to come first because the framework
        // has already called SetUp once; its own final TearDown then closes the last case.
        TearDown();
        SetUp();
        floor({"###", "###", "###"});
        // The character starts with both facings opposite to the expected ones, so a step that
        // failed to turn it would be noticed.
        engine::Object* ch = make_character(1, 1, !c.up, !c.right);
        engine::Object* say = ch->find_child("ChComponents/ChSprite/SayPos");
        engine::Vec3 before = ch->local_position();

        Character::Way = c.way;
        Character::Move();
        EXPECT_EQ(Character::PosInMap, cell_of(c.column, c.row));
        EXPECT_EQ(ch->local_position(), before + c.move);
        // Object and sprite offsets cancel out: a move of (0.5, -0.5) leaves the sprite at (-0.5,
        // 0.5) relative to its parent.
        EXPECT_EQ(sprite_local(), (engine::Vec3{-c.move.x, -c.move.y, -10})) << "nothing jumps on screen";
        EXPECT_EQ(Character::isUp, c.up);
        EXPECT_EQ(Character::isRight, c.right);
        EXPECT_EQ(Character::rend->flip_x, !c.right);
        EXPECT_FLOAT_EQ(say->local_position().x, c.right ? 0.3f : -0.3f);
        EXPECT_EQ(*Character::Way, "");
        EXPECT_TRUE(animator().get_bool("Move"));
    }
}

TEST_F(CharacterController, MoveWaitsWhileTheSpriteIsAwayAndIgnoresAnEmptyWay) {
    floor({"###"});
    make_character(0, 0);
    Character::Way = "";
    Character::Move();
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));

    // Two letters are needed to see the wait: the first Move takes one "R" and the second must
    // leave the other alone, so the character is one cell along and not two.
    Character::Way = "RR";
    Character::Move();
    Character::Move();  // the first step's glide has not ended
    EXPECT_EQ(*Character::Way, "R");
    EXPECT_EQ(Character::PosInMap, cell_of(1, 0));
}

TEST_F(CharacterController, DamageCountsOnceUntilTheHurtPoseEnds) {
    floor({"#"});
    engine::Object* ch = make_character(0, 0);
    ASSERT_EQ(Character::HP, 10);
    Character::Damage(3);
    // The second blow lands while isDamage is still set and is dropped, so 10 becomes 7 and not 4.
    Character::Damage(3);
    EXPECT_EQ(Character::HP, 7);
    EXPECT_TRUE(Character::isDamage);
    frame();
    EXPECT_EQ(animator().current_state(), "Hurt");
    EXPECT_TRUE(Character::isActive);

    // Ends the hurt pose directly instead of playing the clip out. Only after this does the next
    // blow count, taking 7 to 4.
    ch->child(0)->get_component<ChComponents>()->EndDamage();
    Character::Damage(3);
    EXPECT_EQ(Character::HP, 4);
}

TEST_F(CharacterController, DamageToZeroOrBelowDiesInsteadOfHurting) {
    struct Case {
        int hp, force, left;
    };
    // The hit points are not clamped: 3 - 3 leaves 0 and 2 - 3 leaves -1, and both mean death.
    for (Case c : {Case{3, 3, 0}, Case{2, 3, -1}}) {
        SCOPED_TRACE(c.hp);
        TearDown();
        SetUp();
        floor({"#"});
        make_character(0, 0);
        // The camera is created inactive so that its controller is set before it wakes. It borrows
        // the character's test controller, whose "Dead" state is the one checked below.
        engine::Object* camera = scene.create_object("Camera", nullptr, false);
        camera->add_component<engine::Animator>()->controller = "test_character";
        camera->set_active(true);
        Kamera::anim = engine::Ref<engine::Animator>(camera->ref());
        Character::HP = c.hp;
        // A value other than 0, so that the reset on death can be seen.
        Character::BlutIndex = 2;

        Character::Damage(c.force);
        EXPECT_EQ(Character::HP, c.left);
        EXPECT_FALSE(Character::isActive);
        EXPECT_EQ(Character::BlutIndex, 0);
        frame();
        EXPECT_EQ(animator().current_state(), "Dead");
        EXPECT_EQ(Kamera::anim->current_state(), "Dead");
    }
}

TEST_F(CharacterController, ArrivalTurnsToTheFocusAndFiresTheReactionOfItsTagOnlyWithControl) {
    struct Case {
        const char* tag;
        bool looker, ladder, active;
        bool looked, climbed;
    };
    const Case cases[] = {
        {"Looker", true, false, true, true, false},
        {"Looker", true, false, false, false, false},  // no control: no reaction
        {"Looker", false, false, true, false, false},  // the tag without its behaviour
        {"Talker", true, false, true, false, false},   // the tag picks the reaction, not the behaviours
        {"Climber", false, true, true, false, true},
        {"Platform", true, true, true, false, false},  // a tag without a reaction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " looker " << c.looker << " active " << c.active);
        TearDown();
        SetUp();
        floor({"##"});
        // Facing down and left at first, the character has to turn both ways to look at the tile
        // at (1, 0), which lies up and to the right.
        make_character(0, 0, false, false);
        engine::Object* thing = scene.create_object("Thing", tile_at(1, 0), false);
        thing->set_tag(c.tag);
        if (c.looker) thing->add_component<Looker>();
        if (c.ladder) {
            // Level 1 differs from the 0 expected when nobody climbs, so ActiveClimbLevel tells
            // whether the ladder reacted.
            thing->add_component<Climber>()->UpClimbLevel = 1;
            // A ladder climbs only between its two dots.
            scene.create_object("DotDown", thing)->set_local_position({0.5f, -0.5f, 0});
            scene.create_object("DotUp", thing)->set_local_position({-0.5f, 0.5f, 0});
        }
        scene.create_object("LookObj", thing)->set_active(false);
        thing->set_active(true);
        // Focus and control are set by hand and FinishMove is called directly, so only the arrival
        // is tested, without a walk.
        Map::Focus = thing->ref();
        Character::isActive = c.active;

        Character::FinishMove();
        EXPECT_EQ(thing->find_child("LookObj")->active_self(), c.looked);
        EXPECT_EQ(Character::ActiveClimbLevel, c.climbed ? 1 : 0);
        EXPECT_TRUE(Character::isUp) << "turned to the focus whatever its tag";
        EXPECT_TRUE(Character::isRight);
        // The focus is dropped in every case, also when control is missing or no reaction fits the
        // tag.
        EXPECT_FALSE(Map::Focus);
    }
}

TEST_F(CharacterController, LookToTurnsTowardsThePointUnlessItIsWithinATenth) {
    struct Case {
        engine::Vec3 offset;
        bool withCentre;
        bool up, right;
    };
    // Once one axis is far enough, the signs of both offsets count: (0.05, 0.5) turns the
    // character right as well as up, although 0.05 alone would be too little. The first two rows
    // stay under a tenth on both axes and keep the starting facing, down and left.
    const Case cases[] = {
        {{0.05f, 0.05f, 0}, false, false, false},  // too close: no turn
        {{-0.05f, 0.08f, 0}, false, false, false}, {{0.5f, 0.5f, 0}, false, true, true},
        {{0.5f, -0.5f, 0}, false, false, true},    {{-0.5f, 0.5f, 0}, false, true, false},
        {{0.05f, 0.5f, 0}, false, true, true},  // one axis far enough is enough
        {{-0.5f, -0.5f, 0}, true, true, true},  // the "CustomCenter" child at (+0.5, +0.5) counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        TearDown();
        SetUp();
        floor({"#"});
        engine::Object* ch = make_character(0, 0, false, false);
        engine::Object* thing = scene.create_object("Thing");
        thing->set_position(ch->position() + c.offset);
        if (c.withCentre) {
            engine::Object* centre = scene.create_object("CustomCenter", thing);
            // The child is placed in world coordinates after its parent, on the opposite side of
            // the character. Up and right can therefore only come from the child, as the parent at
            // (-0.5, -0.5) would give down and left.
            centre->set_position(ch->position() + engine::Vec3{0.5f, 0.5f, 0});
        }
        Character::LookTo(thing->ref());
        EXPECT_EQ(Character::isUp, c.up);
        EXPECT_EQ(Character::isRight, c.right);
        EXPECT_EQ(Character::rend->flip_x, !c.right);
    }
}

TEST_F(CharacterController, TurningKeepsTheStandingPoseNumberAcrossTheFacingLists) {
    floor({"#"});
    make_character(0, 0, false, true);
    EXPECT_EQ(Character::rend->sprite, sprite("sleep_down_0")) << "creation shows the standing pose";

    struct Case {
        const char* shown;
        bool newUp;
        const char* expected;
    };
    // The number is the picture's place in its standing list: "sleep_down_2" is number 2, so
    // turning up shows number 2 of the other list. A walking frame such as "go_down_1" is in
    // neither list and falls back to number 0.
    const Case cases[] = {
        {"sleep_down_2", true, "sleep_up_2"}, {"sleep_up_1", false, "sleep_down_1"},
        {"sleep_up_1", true, "sleep_up_1"},  // same facing: the picture stays
        {"go_down_1", true, "sleep_up_0"},   // not a standing frame: the pose of the new facing
        {"go_up_0", false, "sleep_down_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The facing must agree with the picture put on the sprite, because LookTo looks for a
        // change against isUp. The right-hand facing stays true throughout, so only up and down
        // change.
        Character::isUp = std::string(c.shown).find("_up_") != std::string::npos;
        Character::rend->sprite = sprite(c.shown);
        Character::LookTo(c.newUp, true);
        EXPECT_EQ(Character::rend->sprite, sprite(c.expected));
        EXPECT_EQ(Character::isUp, c.newUp);
    }
}

TEST_F(CharacterController, ContiguousLocationMeansADiagonalNeighbourWhileStanding) {
    floor({"###", "###", "###"});
    engine::Object* ch = make_character(1, 1);
    struct Case {
        engine::Vec3 offset;
        bool expected;
    };
    // Both axes must differ, each by less than a whole unit: 0.99 still counts, 1 does not, and an
    // offset along a single axis is no neighbour.
    const Case cases[] = {
        {{0.5f, 0.5f, 0}, true}, {{-0.5f, 0.5f, 0}, true},  {{0.99f, -0.99f, 0}, true},
        {{0.5f, 0, 0}, false},   {{0, 0.5f, 0}, false},     {{1, 1, 0}, false},
        {{0, 0, 0}, false},      {{-1.5f, 0.5f, 0}, false},
    };
    engine::Object* thing = scene.create_object("Thing");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        thing->set_position(ch->position() + c.offset);
        // The first letter of this method's name is a Cyrillic С, so a search typed with a Latin C
        // does not find it.
        EXPECT_EQ(Character::СontiguousLocation(thing->ref()), c.expected);
    }
    thing->set_position(ch->position() + engine::Vec3{0.5f, 0.5f, 0});
    Character::Way = "R";
    Character::Move();
    // The step "R" has carried the character by (0.5, 0.5) onto the thing. It is moved on again to
    // be a proper neighbour; otherwise the zero offset alone would explain the false.
    thing->set_position(ch->position() + engine::Vec3{0.5f, 0.5f, 0});
    EXPECT_FALSE(Character::СontiguousLocation(thing->ref())) << "not while the sprite glides";
}

TEST_F(CharacterController, InitTakesTheStoredHitPointsOnlyWhenNoneAreSet) {
    struct Case {
        int stored, before, expected;
    };
    for (Case c :
         {Case{0, 0, 10}, Case{5, 0, 5}, Case{1, 0, 1}, Case{-3, 0, 10}, Case{0, 7, 7}, Case{4, 7, 7}}) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.before);
        TearDown();
        SetUp();
        // The stored value and HP must both be set before make_character, since creation runs
        // Init. An HP of 0 counts as not set: a stored 5 is then taken, while a stored 0 or -3
        // gives the default 10. An HP of 7 stays, whatever is stored.
        engine::store().set_int("HP", c.stored);
        Character::HP = c.before;
        make_character(0, 0);
        EXPECT_EQ(Character::HP, c.expected);
    }
}

TEST_F(CharacterController, InitTakesOverTheSharedStateAndStaysInactiveUnderADialogue) {
    floor({"##"});
    // The panel has to exist before the character is created, because Init looks for it at that
    // moment.
    engine::Object* panel = scene.create_object("Panel");
    panel->set_tag("SayPanel");
    Character::PlatformUpdate = true;
    engine::Object* ch = make_character(1, 0, true, true);
    EXPECT_EQ(ch->name(), "Character");
    EXPECT_EQ(Character::tran, ch->ref());
    EXPECT_EQ(Character::activeCharacter.object(), ch->ref());
    EXPECT_EQ(Character::SayPosObj, ch->find_child("ChComponents/ChSprite/SayPos")->ref());
    EXPECT_EQ(Character::rend.object(), ch->find_child("ChComponents/ChSprite")->ref());
    EXPECT_FALSE(Character::isActive) << "a speech panel holds control";
    EXPECT_FALSE(Character::PlatformUpdate);
    EXPECT_EQ(Character::PosInMap, cell_of(1, 0));
    EXPECT_TRUE(Character::isUp);
    EXPECT_TRUE(Character::isRight);

    // Removing the panel does not return control by itself here; Init is run again to look anew.
    engine::destroy(panel);
    ch->get_component<Character>()->Init();
    EXPECT_TRUE(Character::isActive);
}

TEST_F(CharacterController, ACharacterWithoutChildrenGetsItsComponentsFromTheTemplate) {
    floor({"##"});
    engine::Object* comp = scene.create_template_object("Components");
    auto* chc = comp->add_component<ChComponents>();
    chc->spritsSleepUp = {sprite("sleep_up_0"), sprite("sleep_up_1"), sprite("sleep_up_2")};
    chc->spritsSleepDown = {sprite("sleep_down_0"), sprite("sleep_down_1"), sprite("sleep_down_2")};
    comp->add_component<engine::Animator>()->controller = "test_character";
    engine::Object* spr = scene.create_template_object("ChSprite", comp);
    spr->add_component<engine::SpriteRenderer>();
    spr->add_component<ChSprite>();
    scene.create_template_object("SayPos", spr)->set_local_position({0.3f, 1.2f, 0});

    // Created inactive, so that the template and the starting facing are in place before the
    // character wakes and builds its parts from them.
    engine::Object* ch = scene.create_object("Vera", room, false);
    ch->set_local_position(lattice(1, 0));
    auto* behaviour = ch->add_component<Character>();
    behaviour->ComponentsObj = comp;
    behaviour->startUpDimention = true;
    behaviour->startRightDimention = false;
    ch->set_active(true);

    ASSERT_EQ(ch->child_count(), 1u);
    // The copy takes the place of the "ChComponents" child, so paths below it start at "ChSprite".
    engine::Object* copy = ch->child(0);
    EXPECT_EQ(Character::anim.object(), copy->ref());
    EXPECT_EQ(Character::rend.object(), copy->find_child("ChSprite")->ref());
    EXPECT_EQ(Character::SayPosObj, copy->find_child("ChSprite/SayPos")->ref());
    EXPECT_EQ(copy->position().xy(), ch->position().xy());
    EXPECT_EQ(Character::rend->sprite, sprite("sleep_up_0")) << "the copy's own standing pose";
    EXPECT_TRUE(Character::rend->flip_x);
    // The template's speech point is at x = 0.3; the copy faces left, so it is mirrored to -0.3.
    EXPECT_FLOAT_EQ(Character::SayPosObj->local_position().x, -0.3f);
}

TEST_F(CharacterController, ACharacterWithoutASpriteDoesNotKeepTheLastOnesRenderer) {
    floor({"##"});
    make_character(0, 0);
    ASSERT_TRUE(Character::rend);
    engine::Object* other = scene.create_object("Other", room, false);
    other->add_component<Character>();
    // This child has no sprite below it. The renderer and speech point are shared statics, so
    // unless Init clears them they would still point into the first character.
    scene.create_object("ChComponents", other);
    other->set_active(true);
    EXPECT_EQ(Character::activeCharacter.object(), other->ref());
    EXPECT_FALSE(Character::rend);
    EXPECT_FALSE(Character::SayPosObj);
}

TEST_F(CharacterController, CreationDuringARoomChangeKeepsTheFacing) {
    floor({"#"});
    // The flag and the facing are set before creation, and the facing passed to make_character is
    // the opposite of both. The checks can then only hold if creation leaves the shared values
    // alone.
    Kamera::isTransition = true;
    Character::isUp = true;
    Character::isRight = false;
    make_character(0, 0, false, true);
    EXPECT_TRUE(Character::isUp);
    EXPECT_FALSE(Character::isRight);
    EXPECT_TRUE(Character::rend->flip_x);
}

TEST_F(CharacterController, InitDuringARoomChangeOrPassageLeavesControlToItsEnd) {
    // The new room's character is initialised before its grid is built: a tap then would walk nowhere
    // and leave its target pending.
    for (bool* flag : {&Kamera::isTransition, &Portal::isTransition}) {
        TearDown();
        SetUp();
        floor({"##"});
        *flag = true;
        // Control is switched on beforehand, so that the false below shows Init taking it away and
        // not merely leaving it off.
        Character::isActive = true;
        engine::Object* ch = make_character(1, 0);
        EXPECT_FALSE(Character::isActive) << "not while the change runs";
        *flag = false;
        ch->get_component<Character>()->Init();
        EXPECT_TRUE(Character::isActive);
    }
}

TEST_F(CharacterController, UpdatePosInMapRoundsHalvesToEvenAndLogsTheCell) {
    make_character(0, 0);
    // A 6-column grid with its top corner at the origin: column = 5 + x + y, row = x - y, counted from
    // the map object's position.
    Map::arrMap = Map::Grid(6, std::vector<int>(6, 0));
    Map::posUpDot = {0, 0};
    Map::activeMap->object().set_local_position({1, 1, 0});
    // Column 5 + 0.5 - 3 = 2.5 becomes 2, and row 0.5 + 3 = 3.5 becomes 4. The pair tells this
    // rounding from the others: rounding halves up would give 3 and 4, cutting off would give 2
    // and 3.
    Character::tran->set_local_position({1.5f, -2, 0});  // room position (0.5, -3): cell (2.5, 3.5)
    // Creating the character may already have logged a cell, so the capture is emptied to make
    // sure the message found belongs to the call below.
    engine::log::clear_capture();

    Character::UpdatePosInMap();
    EXPECT_EQ(Character::PosInMap, (engine::Vec2{2, 4}));
    std::size_t at = 0;
    ASSERT_TRUE(engine::log::find("PosInMap обновлён и равен ", 0, &at));
    EXPECT_NE(engine::log::captured()[at].text.find("2, 4"), std::string::npos)
        << engine::log::captured()[at].text;
}

TEST_F(CharacterController, SetMoveCenterMovesTheCharacterOntoThePointAndLeavesTheSpriteOnScreen) {
    floor({"##"});
    engine::Object* ch = make_character(0, 0);
    engine::Object* point = scene.create_object("Point");
    // The z of -4 is there to be ignored: only x and y may follow the point.
    point->set_position(ch->position() + engine::Vec3{0.1f, -0.2f, -4});
    engine::Vec3 spriteBefore = ChSprite::tran->position();
    float z = ch->position().z;

    Character::SetMoveCenter(point->ref());
    EXPECT_NEAR(ch->position().x, point->position().x, 1e-6);
    EXPECT_NEAR(ch->position().y, point->position().y, 1e-6);
    EXPECT_FLOAT_EQ(ch->position().z, z) << "x and y only";
    EXPECT_NEAR(ChSprite::tran->position().x, spriteBefore.x, 1e-6);
    EXPECT_NEAR(ChSprite::tran->position().y, spriteBefore.y, 1e-6);
    // The object moved by 0.1 in x, so the sprite needs -0.1 relative to it to stay where it was
    // in the world.
    EXPECT_NEAR(sprite_local().x, -0.1f, 1e-6) << "the sprite glides over to it";
}

// No character is made here, so both forms of LookTo and the other calls meet empty shared
// references. They must leave the facing as it was, log no cell and report no neighbour.
TEST_F(CharacterController, OperationsWithoutACharacterDoNothing) {
    engine::Object* thing = scene.create_object("Thing");
    thing->set_position({3, 3, 0});
    Character::LookTo(thing->ref());
    Character::LookTo(true, true);
    Character::UpdatePosInMap();
    EXPECT_FALSE(Character::isUp);
    EXPECT_FALSE(engine::log::find("PosInMap"));
    EXPECT_FALSE(Character::СontiguousLocation(thing->ref()));
}

}  // namespace
