// Ladders: the tap, the walk to the ladder's foot or top, the climb up and down, and the ladder
// re-hung on the tile of the character's new floor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "character/character_scene.h"
#include "engine/areas/polygon_area.h"
#include "engine/core/log.h"
#include "world/Climber.h"

namespace {

using character_test::CharacterScene;
using character_test::lattice;

// Floor 1 is row 0 at the back, floor 0 row 2 at the front; the ladder stands in the hole between
// the foot (1, 2) and the top (1, 0).
class Climbing : public CharacterScene {
protected:
    // The middle row has no tiles, so no walkable cell joins the two floors, and a character whose
    // cell changes from row 2 to row 0 must have used the ladder.
    void SetUp() override {
        CharacterScene::SetUp();
        floor({"###", "...", "###"});
    }
    engine::Object* foot() const { return tile_at(1, 2); }
    engine::Object* top() const { return tile_at(1, 0); }
    // The ladder is built inactive and switched on last, so its tag, dots, levels, platforms and
    // tap area are all set before it becomes active. The default dots differ in x as well as y,
    // which gives the glide a sideways part; a test can pass dots with equal x to remove it.
    engine::Object* make_ladder(engine::Vec2 offset = {0, 0}, engine::Vec2 down = {0.4f, -0.4f},
                                engine::Vec2 up = {-0.4f, 0.4f}) {
        ladder = scene.create_object("Ladder", room, false);
        ladder->set_tag("Climber");
        ladder->set_local_position({lattice(1, 1).x + offset.x, lattice(1, 1).y + offset.y, -1});
        scene.create_object("DotDown", ladder)->set_local_position({down.x, down.y, 0});
        scene.create_object("DotUp", ladder)->set_local_position({up.x, up.y, 0});
        auto* c = ladder->add_component<Climber>();
        c->DownClimbLevel = 0;
        c->UpClimbLevel = 1;
        c->DownPlatform = foot();
        c->UpPlatform = top();
        auto* area = ladder->add_component<engine::PolygonArea>();
        area->set_points({{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}});
        ladder->set_active(true);
        return ladder;
    }
    // Frames until the climb's glide is over (the climbing-over clips are the content's: called here).
    void finish_climb(bool up) {
        // The clips' ending calls are made by hand, and their place depends on the direction:
        // EndClimbDown comes before the glide of a descent, EndClimbUp after the glide of an
        // ascent. The counter stops a glide that never ends after 300 frames, so it fails the
        // check below instead of hanging the run.
        int n = 0;
        if (!up) {
            EXPECT_TRUE(engine::log::find("ToDown!"));
            components().EndClimbDown();
        }
        while (Character::isClimb && n++ < 300) frame();
        // A fatal assertion in a helper leaves the helper alone; the test that called it carries
        // on with its next line.
        ASSERT_FALSE(Character::isClimb) << "the glide ended the climb";
        if (up) {
            EXPECT_TRUE(engine::log::find("ToUp"));
            components().EndClimbUp();
        } else {
            EXPECT_TRUE(engine::log::find("ToDown"));
        }
        // Callers compare the character's position with the tile's exactly, so whatever walk
        // remains has to be finished first.
        walk_until_still();
    }
    // Reads through Character::tran and its first child without a check, so make_character has to
    // come first.
    ChComponents& components() const { return *Character::tran->child(0)->get_component<ChComponents>(); }
    // IndexInMap returns fractions, so the index is rounded before it is compared with
    // Character::PosInMap. The tile's local position goes in because the grid is built from local
    // positions.
    engine::Vec2 cell(engine::Object* tile) const {
        engine::Vec2 c = Map::IndexInMap(tile->local_position().xy());
        return {std::nearbyint(c.x), std::nearbyint(c.y)};
    }
    engine::Object* ladder = nullptr;
};

TEST_F(Climbing, ATapNextToTheLadderClimbsToTheOtherFloorAndRehangsTheLadderThere) {
    struct Case {
        const char* name;
        int column, row, level;
        bool up;
    };
    for (Case c : {Case{"up from the foot", 1, 2, 0, true}, Case{"down from the top", 1, 0, 1, false},
                   Case{"from two tiles away on floor 0", 0, 2, 0, true},
                   Case{"from two tiles away on floor 1", 2, 0, 1, false},
                   Case{"on a floor the ladder does not join: taken for its top", 0, 0, 5, false}}) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once and will run TearDown once more at the end;
        // calling them in this order keeps the pairs balanced and gives each case a fresh scene.
        TearDown();
        SetUp();
        // Level 5 in the last case equals neither DownClimbLevel 0 nor UpClimbLevel 1, and the
        // climb is still expected to go down.
        Character::ActiveClimbLevel = c.level;
        engine::Object* ch = make_character(c.column, c.row);
        make_ladder();
        frame();
        // Cleared after the set-up, so the lines that finish_climb looks for can come from this
        // climb alone.
        engine::log::clear_capture();
        tap(ladder->position().xy());
        // From a tile beside the ladder the climb may start with the tap itself; from two tiles
        // away there is a walk first, hence the allowance of 200 frames.
        for (int n = 0; !Character::isClimb && n < 200; ++n) frame();
        ASSERT_TRUE(Character::isClimb) << "the climb starts on arriving next to the ladder";
        // The level changes when the climb starts, not when it ends: it is checked here while
        // isClimb is still true.
        EXPECT_EQ(Character::ActiveClimbLevel, c.up ? 1 : 0);
        EXPECT_EQ(Climber::ClimbToPlatform, (c.up ? top() : foot())->ref());
        EXPECT_EQ(ChSprite::tran->get_component<engine::SpriteRenderer>()->flip_x, true) << "RightDim false";

        finish_climb(c.up);
        engine::Object* to = c.up ? top() : foot();
        EXPECT_EQ(ch->position().xy(), to->position().xy());
        EXPECT_EQ(Character::PosInMap, cell(to));
        EXPECT_EQ(ladder->parent(), to);
        // The ladder keeps its place in the room but is now measured from its new parent. From the
        // top (1, 0) to the hole (1, 1) is one row, a step of (0.5, -0.5); from the foot (1, 2) it
        // is one row back, (-0.5, 0.5).
        EXPECT_EQ(ladder->local_position(), c.up ? (engine::Vec3{0.5f, -0.5f, 0}) : (engine::Vec3{-0.5f, 0.5f, 0}));
        EXPECT_TRUE(engine::log::find("DeltaX = 0"));
        EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
    }
}

TEST_F(Climbing, ALadderOffItsPlaceMovesItsShapeAndDotsBackWhereTheyWere) {
    struct Case {
        const char* name;
        engine::Vec2 offset;
        float delta;
        engine::Vec2 shift;
    };
    // Re-hanging snaps the ladder to the half-unit step, and what the snap removes goes to the
    // area's offset. With 0.1 to the right, x goes from 0.6 to 0.5 and the shape is shifted by
    // 0.1, so the place to tap stays put. The log line reports x alone, so a shift upwards still
    // prints 0.
    for (Case c : {Case{"a tenth to the right", {0.1f, 0}, 0.1f, {0.1f, 0}},
                   Case{"a fifth up", {0, 0.2f}, 0, {0, 0.2f}},
                   Case{"below the snap", {0.0005f, -0.0005f}, 0, {0, 0}}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        make_character(1, 2);
        make_ladder(c.offset);
        frame();
        // World positions, taken before the tap: the ladder later changes both parent and local
        // position, and the dots must not appear to move.
        engine::Vec3 dotUp = ladder->find_child("DotUp")->position();
        engine::Vec3 dotDown = ladder->find_child("DotDown")->position();
        engine::log::clear_capture();
        tap(ladder->position().xy());
        finish_climb(true);
        std::size_t at = 0;
        ASSERT_TRUE(engine::log::find("DeltaX = ", 0, &at));
        // "DeltaX = " is nine characters long, so the number starts at index 9.
        EXPECT_NEAR(std::stof(engine::log::captured()[at].text.substr(9)), c.delta, 1e-5);
        EXPECT_EQ(ladder->local_position(), (engine::Vec3{0.5f, -0.5f, 0}));
        auto* area = ladder->get_component<engine::PolygonArea>();
        EXPECT_NEAR(area->offset().x, c.shift.x, 1e-5);
        EXPECT_NEAR(area->offset().y, c.shift.y, 1e-5);
        // Snapped offsets below a thousandth may leave the dots that little off.
        EXPECT_NEAR(ladder->find_child("DotUp")->position().x, dotUp.x, 2e-3);
        EXPECT_NEAR(ladder->find_child("DotUp")->position().y, dotUp.y, 2e-3);
        EXPECT_NEAR(ladder->find_child("DotDown")->position().x, dotDown.x, 2e-3);
        EXPECT_NEAR(ladder->find_child("DotDown")->position().y, dotDown.y, 2e-3);
    }
}

TEST_F(Climbing, ALadderWhoseDotsShareXStillEndsItsClimbBothWays) {
    make_character(1, 2);
    // With equal x the glide covers no sideways distance, so its end cannot depend on progress in
    // x.
    make_ladder({0, 0}, {0, -0.4f}, {0, 0.4f});
    frame();
    tap(ladder->position().xy());
    ASSERT_TRUE(Character::isClimb);
    finish_climb(true);
    EXPECT_EQ(Character::PosInMap, cell(top()));

    // Without this the descent's log checks could be met by lines left from other climbs.
    engine::log::clear_capture();
    tap(ladder->position().xy());
    ASSERT_TRUE(Character::isClimb);
    finish_climb(false);
    EXPECT_EQ(Character::PosInMap, cell(foot()));
    EXPECT_EQ(Character::ActiveClimbLevel, 0);
}

TEST_F(Climbing, TapsDuringTheClimbPlanNoWalk) {
    engine::Object* ch = make_character(1, 2);
    make_ladder();
    frame();
    tap(ladder->position().xy());
    ASSERT_TRUE(Character::isClimb);
    // Three frames put the next two taps inside the glide, before finish_climb runs it to its end.
    frames(3);
    tap(tile_at(0, 2)->position().xy());  // on the old floor
    tap(ladder->position().xy());         // the ladder again
    // The first climb set the level to 1; a second one, started from there, would have turned it
    // back to 0.
    EXPECT_EQ(Character::ActiveClimbLevel, 1) << "no second climb";
    finish_climb(true);
    EXPECT_EQ(ch->position().xy(), top()->position().xy());
    // Way has to hold a value and that value has to be empty: an unset Way would fail here.
    ASSERT_TRUE(Character::Way.has_value());
    EXPECT_EQ(*Character::Way, "");

    tap(tile_at(2, 0)->position().xy());  // once on the gallery, taps walk again
    walk_until_still();
    EXPECT_EQ(Character::PosInMap, cell(tile_at(2, 0)));
}

}  // namespace
