// The sprite's glide back under the character: timing, direction, freezing and the end of a glide.
#include <gtest/gtest.h>

#include "character/character_scene.h"

namespace {

using character_test::CharacterScene;

class SpriteGlide : public CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        floor({"###", "###", "###"});
        // The middle of nine tiles, so each of the four letters has a tile to go to; the frame
        // lets the character start.
        make_character(1, 1);
        frame();
    }
};

TEST_F(SpriteGlide, AHalfCellOffsetTakesPointFourSecondsInEveryDirection) {
    for (const char* letter : {"R", "D", "L", "U"}) {
        SCOPED_TRACE(letter);
        Character::Way = letter;
        Character::Move();
        engine::Vec3 start = sprite_local();
        // The glide covers half a unit in 0.4 s, or 1.25 units per second on each axis. Seven of
        // eight frames leave 0.0625 of the 0.5.
        frames(7);
        engine::Vec3 p = sprite_local();
        EXPECT_NEAR(p.x, start.x / 8, 1e-5) << "straight towards home, an eighth left";
        EXPECT_NEAR(p.y, start.y / 8, 1e-5);
        frame();
        EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
        EXPECT_FALSE(animator().get_bool("Move"));
        // Back to the middle for the next letter.
        Character::tran->set_local_position(character_test::lattice(1, 1));
        Map::UpdateMap();
    }
}

TEST_F(SpriteGlide, ALongFrameOvershootsAndIsPutBackAtRest) {
    Character::Way = "R";
    Character::Move();
    // 0.3 s covers 0.375 of the 0.5, leaving x at -0.125; the second such frame would carry it
    // 0.25 past home.
    frame(0.3f);
    EXPECT_LT(sprite_local().x, 0);
    frame(0.3f);
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
}

TEST_F(SpriteGlide, AnInactiveCharacterFreezesTheGlideWhereItIs) {
    Character::Way = "D";
    Character::Move();
    // 3 frames before the pause and 5 after it make the usual 8; the 10 between them count for
    // nothing.
    frames(3);
    engine::Vec3 held = sprite_local();
    Character::isActive = false;
    frames(10);
    EXPECT_EQ(sprite_local(), held);
    Character::isActive = true;
    frames(5);
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
}

TEST_F(SpriteGlide, ASpriteAtXZeroIsNotMovedWhateverItsY) {
    // An empty way leaves no step to take, so the frames below show the glide alone.
    Character::Way = "";
    ChSprite::tran->set_local_position({0, 0.4f, -10});
    frames(3);
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0.4f, -10}));
}

TEST_F(SpriteGlide, AnOffsetWithoutAVerticalPartStillGlidesHome) {
    Character::Way = "";
    ChSprite::tran->set_local_position({-0.25f, 0, -10});
    // Home within 0.1 s: at a diagonal glide's 1.25 units per second only 0.125 of the 0.25 would
    // be done.
    frames(2);
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
}

TEST_F(SpriteGlide, FinishStepEndsAWalkOnlyWhenAWayWasSet) {
    Map::Focus = Character::tran;  // anything: FinishMove clears it
    // Never set and empty are different states here, so the first half proves something only
    // before a way is given.
    ASSERT_FALSE(Character::Way.has_value());
    ChSprite::tran->set_local_position({-0.5f, -0.5f, -10});
    ChSprite::FinishStep();
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
    EXPECT_TRUE(Map::Focus) << "no way ever set: only put at rest";

    Character::Way = "";
    ChSprite::FinishStep();
    EXPECT_FALSE(Map::Focus) << "an empty way: the walk ends";
}

TEST_F(SpriteGlide, ClimbingIgnoresTheSnapAndEndsTheClimbWhenTheGlideArrives) {
    Character::Way = "";
    ChSprite::tran->set_local_position({-0.0005f, -0.5f, -10});
    frame();
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10})) << "walking: snapped home at once";

    Character::isClimb = true;
    ChSprite::tran->set_local_position({-0.0005f, -0.5f, -10});
    frame();
    EXPECT_LT(sprite_local().x, 0);
    EXPECT_NEAR(sprite_local().y, -0.5f + 0.078f, 0.001f) << "1.25 x 1.25 units per second";
    EXPECT_TRUE(Character::isClimb);
    // At 0.078 a frame, half a unit needs 6.4 frames: six leave the climb running and the seventh
    // ends it.
    frames(5);
    EXPECT_TRUE(Character::isClimb);
    frame();
    EXPECT_EQ(sprite_local(), (engine::Vec3{0, 0, -10}));
    EXPECT_FALSE(Character::isClimb) << "the end of the glide ended the climb";
    EXPECT_TRUE(engine::log::find("ToDown"));
}

}  // namespace
