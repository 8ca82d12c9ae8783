// The demo game's first room, loaded from content/: the character's tree comes up whole and a walk
// leaves footsteps of the tile underfoot. The room's floor is checked by `mindrooms --check`.
#include <gtest/gtest.h>

#include "character/SoundStep.h"
#include "character/demo_room_scene.h"
#include "engine/content/content.h"

namespace {

using DemoRoom = character_test::DemoRoomScene;

TEST_F(DemoRoom, TheCharacterStartsActiveWithItsWholeTree) {
    ASSERT_TRUE(Character::activeCharacter);
    engine::Object* ch = Character::tran.get();
    EXPECT_EQ(ch->path(), "Day_1/Bedroom/Character");
    EXPECT_TRUE(Character::isActive);
    EXPECT_EQ(Character::anim.object(), ch->find_child("ChComponents")->ref());
    EXPECT_EQ(Character::rend.object(), ch->find_child("ChComponents/ChSprite")->ref());
    EXPECT_EQ(Character::SayPosObj, ch->find_child("ChComponents/ChSprite/SayPos")->ref());
    EXPECT_NE(engine::find_with_tag("Player"), nullptr);
    EXPECT_NE(engine::find_with_tag("PlayerSprite"), nullptr);
    EXPECT_EQ(Character::rend->sprite, ChComponents::SpritsSleepDown[0]) << "standing, facing down";
    EXPECT_TRUE(Map::arrMap.has_value());
}

TEST_F(DemoRoom, AWalkLeavesFootstepsThatTakeTheClipsOfTheTileUnderThem) {
    engine::Object* target = engine::scene().find_path("Day_1/Bedroom/Floor/Tile_1_4");  // on the rug
    ASSERT_NE(target, nullptr);
    target->get_component<Platform>()->Event();
    Platform* rug = target->get_component<Platform>();
    bool heardRug = false;
    for (int i = 0; i < 200 && !heardRug; ++i) {
        frame();
        for (SoundStep* s : scene.find_all_components<SoundStep>()) {
            if (s->Step_1 == rug->Step_1) heardRug = true;
        }
    }
    EXPECT_TRUE(heardRug) << "a footstep on the rug took the rug's clips";
    walk_until_still();
    EXPECT_EQ(Character::tran->position().xy(), target->position().xy());
}

}  // namespace
