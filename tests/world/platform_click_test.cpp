// Click-to-move: taps on tiles and objects, the move marker, re-targeting mid-step and the tiles'
// trigger reaction.
#include <gtest/gtest.h>

#include "character/character_scene.h"
#include "engine/animation/animator.h"
#include "rooms/Movefalle.h"
#include "rooms/Space.h"
#include "world/EmptyFocus.h"
#include "world/Looker.h"
#include "world/MoveMetka.h"

namespace {

using character_test::CharacterScene;
using character_test::lattice;

// Plays taps and Map::MoveTo calls through a small scene and checks where the character stops,
// which way it faces and what is left in the class-level state. A test builds its floor first,
// then the character and any objects, and runs a frame before the first tap, because the map hands
// over the marker template only then. After that, walks are run to their end or stopped mid-step
// to look at the glide.
class ClickToMove : public CharacterScene {
protected:
    void SetUp() override {
        // The base set-up comes first: the scene and the room used below are not created here.
        CharacterScene::SetUp();
        marker = scene.create_template_object("MoveMetka");
        marker->add_component<engine::SpriteRenderer>();
        marker->add_component<MoveMetka>();
        room->find_child("Map")->get_component<Map>()->moveMetkaObj = marker;
    }
    engine::Vec2 cell_of(int column, int row) const {
        // The index is a float result, so it is rounded to whole numbers to allow an exact
        // comparison with the cells held by Character.
        engine::Vec2 c = Map::IndexInMap(lattice(column, row));
        return {std::nearbyint(c.x), std::nearbyint(c.y)};
    }
    // An object sitting exactly on a tile, drawn over it so that taps reach it first.
    engine::Object* looker_on(int column, int row) {
        // Created inactive and switched on last, so that the tag, the component and the LookObj
        // child are in place when it becomes active. LookObj starts hidden, which lets a test see
        // it being opened.
        engine::Object* o = scene.create_object("Picture", tile_at(column, row), false);
        o->set_tag("Looker");
        o->add_component<Looker>();
        scene.create_object("LookObj", o)->set_active(false);
        o->set_active(true);
        return o;
    }
    engine::Object* marker = nullptr;
};

TEST_F(ClickToMove, TapOnATileWalksThereAndShowsTheMarker) {
    floor({"####"});
    engine::Object* ch = make_character(0, 0);
    frame();
    tap(lattice(2, 0));
    EXPECT_EQ(Character::FinalPosInMap, cell_of(2, 0));
    EXPECT_EQ(Map::Focus, tile_at(2, 0)->ref());
    engine::Object* shown = engine::find_object("MoveMetka(Clone)");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->position(), (engine::Vec3{lattice(2, 0).x, lattice(2, 0).y, -9.9f}));
    EXPECT_EQ(shown->parent(), nullptr);

    walk_until_still();
    EXPECT_EQ(ch->local_position().xy(), lattice(2, 0));
    EXPECT_EQ(Character::PosInMap, cell_of(2, 0));
    EXPECT_FALSE(Map::Focus) << "the walk's end clears the focus";

    // The marker is looked for again only after another frame has run.
    shown->get_component<MoveMetka>()->End();
    frame();
    EXPECT_EQ(engine::find_object("MoveMetka(Clone)"), nullptr) << "the marker removes itself";
}

TEST_F(ClickToMove, InARoomAwayFromTheOriginEveryTileIsWalkedTo) {
    // One column to the left in the world: tile (1, 0) then lies where the character's own cell would
    // be if world positions were taken for room positions.
    const engine::Vec3 offset{-0.5f, -0.5f, 0};
    room->set_local_position(offset);
    floor({"###"});
    engine::Object* ch = make_character(0, 0);
    frame();
    // Covers a walk of one column to the right, another one, then two columns back to the left.
    for (int column : {1, 2, 0}) {
        SCOPED_TRACE(column);
        // Taps are given in world positions, so the room's offset is added; the character's local
        // position and its cell are then compared without it.
        tap(lattice(column, 0) + offset.xy());
        EXPECT_EQ(Character::FinalPosInMap, cell_of(column, 0));
        walk_until_still();
        EXPECT_EQ(ch->local_position().xy(), lattice(column, 0));
        EXPECT_EQ(Character::PosInMap, cell_of(column, 0));
    }
}

TEST_F(ClickToMove, TheMarkerGoesOntoTheMentalLayerOnlyInAThoughtSpace) {
    struct Case {
        const char* spaceTag;  // nullptr: no active space
        const char* layer;
    };
    for (Case c : {Case{"CogiSpace", "Mental"}, Case{"Space", "Default"}, Case{nullptr, "Default"}}) {
        SCOPED_TRACE(c.spaceTag ? c.spaceTag : "none");
        // Gives the case a fresh scene. The order keeps the calls paired: this TearDown closes the
        // SetUp gtest has already run, and the last SetUp in the loop is closed by gtest's own
        // TearDown.
        TearDown();
        SetUp();
        floor({"##"});
        make_character(0, 0);
        frame();  // the map hands over the marker template before its first frame
        if (c.spaceTag) {
            engine::Object* space = scene.create_object("Thoughts", nullptr, false);
            space->set_tag(c.spaceTag);
            Space::ActiveSpace = space->add_component<Space>();
            space->set_active(true);
        }
        Map::CreateMetka(tile_at(1, 0)->ref());
        engine::Object* shown = engine::find_object("MoveMetka(Clone)");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->get_component<engine::SpriteRenderer>()->sorting_layer, c.layer);
    }
}

// The way is present but empty here, which is not the same as no way: the tap was taken and
// planned, there was just no step to make. The sprite at its resting offset shows that no glide
// began.
TEST_F(ClickToMove, TapOnTheOwnTileStartsNoWalkButShowsTheMarker) {
    floor({"###"});
    engine::Object* ch = make_character(1, 0);
    frame();
    tap(lattice(1, 0));
    ASSERT_TRUE(Character::Way.has_value());
    EXPECT_EQ(*Character::Way, "");
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
    EXPECT_NE(engine::find_object("MoveMetka(Clone)"), nullptr);
    frames(3);
    EXPECT_EQ(ch->local_position().xy(), lattice(1, 0));
}

TEST_F(ClickToMove, TapsAreIgnoredWhileTheCharacterIsInactive) {
    floor({"####"});
    make_character(0, 0);
    engine::Object* plant = scene.create_object("Plant", tile_at(3, 0), false);
    plant->set_local_position({0, 0, -1});
    plant->add_component<EmptyFocus>();
    plant->add_component<engine::BoxArea>()->set_size({0.4f, 0.4f});
    plant->set_active(true);
    frame();
    // Switched off only after the frame, so the scene is fully started and the flag alone can be
    // what stops the taps. No value in Way, not even an empty string, shows that nothing was
    // planned for the tile or for the plant.
    Character::isActive = false;
    tap(lattice(2, 0));
    tap(lattice(3, 0));  // the plant
    EXPECT_FALSE(Character::Way.has_value());
    EXPECT_FALSE(Map::Focus);
    EXPECT_EQ(engine::find_object("MoveMetka(Clone)"), nullptr);
}

TEST_F(ClickToMove, ATileWithoutAWayStopsAWalkAfterItsStepAndTheCharacterFacesIt) {
    // The gap cuts columns 3 and 4 off from the character, so a tap on column 4 has a tile to
    // focus on but no way to it.
    floor({"##.##"});
    engine::Object* ch = make_character(1, 0);
    frame();
    tap(lattice(4, 0));  // standing: nothing moves
    EXPECT_EQ(*Character::Way, "");
    EXPECT_EQ(Map::Focus, tile_at(4, 0)->ref());
    frames(3);
    EXPECT_EQ(ch->local_position().xy(), lattice(1, 0));

    tap(lattice(0, 0));
    frames(2);
    ASSERT_FALSE(Character::isRight) << "stepping left";
    // This tap comes while the step to column 0 is running. It empties the way, so the step is
    // finished and none follows, and the character then turns up and right, the direction in which
    // higher columns lie.
    tap(lattice(4, 0));
    EXPECT_EQ(*Character::Way, "");
    walk_until_still();
    EXPECT_EQ(ch->local_position().xy(), lattice(0, 0)) << "the running step ends, no other starts";
    EXPECT_TRUE(Character::isUp) << "turned to the tile tapped last";
    EXPECT_TRUE(Character::isRight);
    EXPECT_FALSE(Map::Focus);
}

TEST_F(ClickToMove, ANewTapMidStepFinishesTheStepThenFollowsTheNewWay) {
    floor({"#####"});
    engine::Object* ch = make_character(0, 0);
    frame();
    tap(lattice(3, 0));
    frames(2);
    tap(lattice(0, 0));  // back where it came from
    // Planning from column 0, where the walk began, would have given an empty way, as that is the
    // tile tapped.
    EXPECT_EQ(*Character::Way, "L") << "planned from the cell the running step leads to";
    frames(4);  // the eighth frame of glide since the first tap
    EXPECT_EQ(ch->local_position().xy(), lattice(0, 0)) << "the step to (1, 0) ended, the step back began";
    // The character object already stands on the cell the step leads to, while the sprite still
    // lags behind. One column is (0.5, 0.5), so the sprite is drawn at column 1 and glides from
    // there to its resting offset (0, 0, -10).
    EXPECT_EQ(sprite_local(), (engine::Vec3{0.5f, 0.5f, -10}));
    walk_until_still();
    EXPECT_EQ(ch->local_position().xy(), lattice(0, 0));
    EXPECT_EQ(Character::PosInMap, cell_of(0, 0));
}

// The walk stops one cell before the object, on the side it comes from: from column 0 to an object
// on column 3 it ends on column 2. The facing follows from the last step, where R is up and right,
// L down and left, D down and right, and U up and left.
TEST_F(ClickToMove, AnObjectIsApproachedFromTheSideTheWayArrivesFromAndItsReactionFires) {
    struct Case {
        std::vector<std::string> rows;
        int start[2], object[2], stop[2];
        bool up, right;
    };
    const Case cases[] = {
        {{"#####"}, {0, 0}, {3, 0}, {2, 0}, true, true},              // arrives with "R"
        {{"#####"}, {4, 0}, {1, 0}, {2, 0}, false, false},            // arrives with "L"
        {{"#", "#", "#", "#"}, {0, 0}, {0, 3}, {0, 2}, false, true},  // arrives with "D": from the upper left
        {{"#", "#", "#", "#"}, {0, 3}, {0, 0}, {0, 1}, true, false},  // arrives with "U"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object[0] << ", " << c.object[1]);
        TearDown();
        SetUp();
        floor(c.rows);
        engine::Object* ch = make_character(c.start[0], c.start[1]);
        engine::Object* picture = looker_on(c.object[0], c.object[1]);
        frame();
        // Called directly instead of through a tap, so the case depends on the walk alone and not
        // on what a tap would hit.
        Map::MoveTo(picture->ref());
        walk_until_still();
        EXPECT_EQ(ch->local_position().xy(), lattice(c.stop[0], c.stop[1]));
        EXPECT_EQ(Character::PosInMap, cell_of(c.stop[0], c.stop[1]));
        EXPECT_EQ(Character::isUp, c.up);
        EXPECT_EQ(Character::isRight, c.right);
        EXPECT_TRUE(picture->find_child("LookObj")->active_self()) << "the looker's close-up opened";
        EXPECT_FALSE(Character::isActive);
    }
}

// The focus is set as it is for an unreachable tile, but Way stays without a value, where a tile
// would leave an empty string. The character does not move and the close-up stays closed.
TEST_F(ClickToMove, AnObjectWithoutAWayStartsNothing) {
    floor({"##.##"});
    engine::Object* ch = make_character(0, 0);
    engine::Object* picture = looker_on(4, 0);
    frame();
    Map::MoveTo(picture->ref());
    EXPECT_EQ(Map::Focus, picture->ref());
    EXPECT_FALSE(Character::Way.has_value());
    frames(10);
    EXPECT_EQ(ch->local_position().xy(), lattice(0, 0));
    EXPECT_FALSE(picture->find_child("LookObj")->active_self());
}

TEST_F(ClickToMove, AnObjectAwayFromItsTileCentreAndATileItselfAreWalkedOnto) {
    floor({"####"});
    engine::Object* ch = make_character(0, 0);
    engine::Object* lamp = scene.create_object("Lamp", tile_at(3, 0));
    // Measured by position the lamp is 0.3 + 0.6 = 0.9 columns further on, which would round to
    // column 4, outside this floor of columns 0 to 3. The walk ends on column 3, so the tile the
    // lamp hangs under decides.
    lamp->set_local_position({0.3f, 0.6f, 0});
    frame();
    Map::MoveTo(lamp->ref());
    EXPECT_EQ(Map::Focus, lamp->ref());
    walk_until_still();
    EXPECT_EQ(ch->local_position().xy(), lattice(3, 0)) << "onto the lamp's tile, not one short";

    Map::MoveTo(tile_at(1, 0)->ref());
    EXPECT_EQ(Character::FinalPosInMap, cell_of(1, 0));
    walk_until_still();
    EXPECT_EQ(ch->local_position().xy(), lattice(1, 0));
}

TEST_F(ClickToMove, TapOnAnEmptyFocusWalksNextToItOrOnlyTurnsWhenAlreadyThere) {
    floor({"####"});
    // Starts facing down and left, so that the facing up and right checked later can only come
    // from the walk or its end.
    engine::Object* ch = make_character(0, 0, false, false);
    engine::Object* plant = scene.create_object("Plant", tile_at(3, 0), false);
    // A smaller z lies nearer to the viewer, so the plant's area gets the tap before the tile
    // below it does.
    plant->set_local_position({0, 0, -1});
    plant->add_component<EmptyFocus>();
    plant->add_component<engine::BoxArea>()->set_size({0.4f, 0.4f});
    plant->set_active(true);
    frame();
    tap(lattice(3, 0));
    EXPECT_EQ(engine::find_object("MoveMetka(Clone)"), nullptr) << "the object took the tap, not the tile";
    walk_until_still();
    EXPECT_EQ(ch->local_position().xy(), lattice(2, 0));
    EXPECT_TRUE(Character::isUp);
    EXPECT_TRUE(Character::isRight);

    // Turns the character away again; otherwise the second tap could do nothing and the facing
    // would still match.
    Character::LookTo(false, false);
    tap(lattice(3, 0));
    EXPECT_FALSE(Character::Way->size() > 0);
    EXPECT_TRUE(Character::isUp) << "next to it: only a turn";
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
}

TEST_F(ClickToMove, ACentreChildSettlesTheCharacterAndGivesItsDepthOnlyTheFirstTime) {
    floor({"###"});
    engine::Object* centre = scene.create_object("CustomCenter", tile_at(1, 0));
    // The offset from the tile's own point is small but well above the tolerance used below, so
    // stopping on the plain tile position would not pass.
    centre->set_local_position({0.05f, 0.1f, -3});
    engine::Object* ch = make_character(0, 0);
    frame();
    EXPECT_TRUE(Character::PlatformUpdate) << "any contact with a tile sets it";

    Character::PlatformUpdate = false;
    tap(lattice(1, 0));
    walk_until_still();
    engine::Vec3 c = centre->position();
    EXPECT_NEAR(ch->position().x, c.x, 1e-5);
    EXPECT_NEAR(ch->position().y, c.y, 1e-5);
    EXPECT_FLOAT_EQ(ch->position().z, c.z) << "first centre after Init: depth too";
    EXPECT_EQ(Platform::LetztePlatform, tile_at(1, 0)->ref());
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));

    // Later centres move the character in x and y only.
    tap(lattice(0, 0));
    walk_until_still();
    float z = ch->position().z;
    tap(lattice(1, 0));
    walk_until_still();
    EXPECT_FLOAT_EQ(ch->position().z, z);
}

TEST_F(ClickToMove, APlainTileSettlesTheCharacterOnlyWhileThePlayerHasControl) {
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        TearDown();
        SetUp();
        floor({"##"});
        engine::Object* ch = make_character(1, 0);
        const engine::Vec3 off{0.1f, 0.05f, 0};
        // Moved before the first frame, so that the character is already beside the tile's point
        // when its area enters the tile.
        ch->set_local_position(ch->local_position() + off);  // standing a little beside the tile's point
        Character::isActive = active;
        frame();  // the character's area enters its tile
        EXPECT_TRUE(Character::PlatformUpdate);
        // With control the character is pulled onto the tile's point; without it the offset (0.1,
        // 0.05) stays. The last tile and the update flag are set in both cases.
        engine::Vec2 expected = active ? lattice(1, 0) : lattice(1, 0) + off.xy();
        EXPECT_NEAR(ch->local_position().x, expected.x, 1e-6);
        EXPECT_NEAR(ch->local_position().y, expected.y, 1e-6);
        EXPECT_EQ(Platform::LetztePlatform, tile_at(1, 0)->ref()) << "every tile stepped on is remembered";
    }
}

TEST_F(ClickToMove, ATrapTilePlaysTheMovementSoundOfTheGivenNumberOnly) {
    floor({"#"});
    engine::Object* trap = scene.create_object("Falle", tile_at(0, 0), false);
    auto* moving = trap->add_component<Movefalle>();
    engine::Object* one = scene.create_template_object("Creak");
    // A position other than the origin, so that a copy found at (0, 0, 0) shows that it does not
    // take over the template's place.
    one->set_local_position({4, 4, 4});
    engine::Object* two = scene.create_template_object("Rattle");
    moving->MovefalleSoundObj_1 = one;
    moving->MovefalleSoundObj_2 = two;
    trap->set_active(true);
    auto* tile = tile_at(0, 0)->get_component<Platform>();

    struct Case {
        int index;
        const char* copied;  // nullptr: nothing
    };
    for (Case c : {Case{1, "Creak(Clone)"}, Case{2, "Rattle(Clone)"}, Case{0, nullptr}, Case{3, nullptr}}) {
        SCOPED_TRACE(c.index);
        tile->CreateFalleSound(c.index);
        // Both names are looked up for each number, so a call that plays the wrong sound or both
        // of them fails too. Numbers 0 and 3 lie just outside the two sounds and must leave no
        // copy.
        for (const char* name : {"Creak(Clone)", "Rattle(Clone)"}) {
            engine::Object* copy = engine::find_object(name);
            if (!c.copied || std::string(name) != c.copied) {
                EXPECT_EQ(copy, nullptr) << name;
                continue;
            }
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->position(), (engine::Vec3{0, 0, 0}));
            EXPECT_EQ(copy->parent(), nullptr);
            // Removes the copy so that the next number is judged by its own result only.
            engine::destroy(copy);
        }
    }

    moving->MovefalleSoundObj_2 = nullptr;
    tile->CreateFalleSound(2);
    // The first sound is still set, so only the missing child name can explain why nothing is
    // created.
    trap->set_name("Trap");  // no child "Falle" any more
    tile->CreateFalleSound(1);
    EXPECT_EQ(engine::find_object("Rattle(Clone)"), nullptr);
    EXPECT_EQ(engine::find_object("Creak(Clone)"), nullptr);
}

}  // namespace

namespace {

// A pot standing on a tile's centre covers the tile: a tap on the tile's uncovered edge is a tap on
// the pot, so Vera walks up to it and never into it; something off the centre leaves the tile floor.
TEST_F(ClickToMove, ATapOnATileUnderAPotGoesToThePot) {
    // The stop column tells what the tap was taken for: 2 is next to the pot, so the pot was the
    // goal, and 3 is the tile itself.
    struct Case {
        const char* name;
        engine::Vec2 potAt;  // on the tile
        bool clickable;
        int stop;  // column where the walk ends
    };
    const Case cases[] = {
        {"a pot on the centre", {0, 0}, true, 2},
        {"a pot beside the centre", {0.2f, 0.1f}, true, 3},
        {"a picture nothing reaches", {0, 0}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        floor({"#####"});
        engine::Object* ch = make_character(0, 0);
        engine::Object* pot = scene.create_object("Pot", tile_at(3, 0), false);
        pot->set_local_position({c.potAt.x, c.potAt.y, -1});
        pot->add_component<EmptyFocus>();
        auto* area = pot->add_component<engine::BoxArea>();
        area->set_size({0.1f, 0.1f});
        area->set_clickable(c.clickable);
        pot->set_active(true);
        frame();
        // The pot's area reaches 0.05 from its middle, so this point misses it in all three cases.
        // It still belongs to the tile: the offset amounts to 0.22 - 0.22 = 0 columns and 0.22 +
        // 0.22 = 0.44 rows, less than half a row.
        tap(lattice(3, 0) + engine::Vec2{0.22f, -0.22f});  // the tile's edge, off the pot's little area
        walk_until_still();
        EXPECT_EQ(ch->local_position().xy(), lattice(c.stop, 0));
        EXPECT_EQ(Character::PosInMap, cell_of(c.stop, 0));
    }
}

}  // namespace
