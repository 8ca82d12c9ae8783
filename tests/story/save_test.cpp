// The saved game: what Save writes, what Load puts back, and loads that would lose the player.
#include <gtest/gtest.h>

#include "engine/services/key_value_store.h"
#include "story/SaveManager.h"
#include "story/day_scene.h"

namespace {

// Saves and loads with Day_1 in play and compares the store with the live state of the scene,
// Character and Map. Setup takes away the character of the first room, so each test decides
// whether there is an active one when it calls SaveManager. Creating the day has already saved
// once, so the store is not empty when a test begins; tests plant their own values over it before
// they load.
class SavedGame : public story_test::DayScene {
protected:
    void SetUp() override {
        DayScene::SetUp();
        day = scene.instantiate(day_template("Day_1", {"Bedroom", "Hall"}, {"Hall"}));
        room = day->find_child("Bedroom");
        // With the room at the origin, a position inside it is also the world position that gets
        // saved.
        room->set_local_position({0, 0, 0});
        // Only Bedroom loses its character. Hall keeps one, which the load test expects to become
        // active.
        day->find_child("Bedroom/Character")->set_parent(nullptr);
        scene.destroy(scene.find("Character"));
        frame();
        floor({"###", "###"});
    }
    engine::Object* day = nullptr;
};

TEST_F(SavedGame, SaveWritesEveryKeyAndTheFacing) {
    engine::Object* ch = make_character(1, 1, true, false);
    // There are keys for X and Y only, so the depth of 3 is not saved; a load puts the character
    // at depth 0.
    ch->set_position({0.75f, -0.25f, 3});
    Character::HP = 7;
    SaveManager::Save();
    auto& s = engine::store();
    EXPECT_EQ(s.get_int("HP"), 7);
    EXPECT_EQ(s.get_string("SavedDayName"), "Day_1");
    EXPECT_EQ(s.get_string("SavedRoomName"), "Bedroom");
    EXPECT_FLOAT_EQ(s.get_float("SavedPlayerPositionX"), 0.75f);
    EXPECT_FLOAT_EQ(s.get_float("SavedPlayerPositionY"), -0.25f);
    EXPECT_EQ(s.get_string("SavedPlayerUpDimention"), "Up");
    EXPECT_EQ(s.get_string("SavedPlayerRightDimention"), "Left");
    EXPECT_EQ(s.get_string("SavedThemeName"), "");
    EXPECT_EQ(s.get_int(SaveManager::kFormatKey), SaveManager::kFormatVersion);
    EXPECT_TRUE(logged("SavedHP = 7"));
    EXPECT_TRUE(logged("New SavedDay = Day_1"));
}

TEST_F(SavedGame, SaveWithoutACharacterKeepsTheCharacterKeys) {
    auto& s = engine::store();
    // Values that this scene would not produce, so finding them again shows that Save left the
    // character's keys alone while it still wrote the room.
    s.set_float("SavedPlayerPositionX", 4.5f);
    s.set_string("SavedPlayerUpDimention", "Up");
    SaveManager::Save();
    EXPECT_FLOAT_EQ(s.get_float("SavedPlayerPositionX"), 4.5f);
    EXPECT_EQ(s.get_string("SavedPlayerUpDimention"), "Up");
    EXPECT_EQ(s.get_string("SavedRoomName"), "Bedroom");
}

TEST_F(SavedGame, LoadPutsTheCharacterBackInTheSavedRoomFacingAsSaved) {
    engine::Object* hallCharacter = day->find_child("Hall/Character");
    auto& s = engine::store();
    s.set_int("HP", 6);
    s.set_string("SavedRoomName", "Hall");
    s.set_float("SavedPlayerPositionX", 1.5f);
    s.set_float("SavedPlayerPositionY", 0.5f);
    s.set_string("SavedPlayerUpDimention", "Up");
    s.set_string("SavedPlayerRightDimention", "Left");
    // Everything here is the opposite of a playable state: no health, no control, damage running
    // and the map's focus taken. Load has to replace each value, or the player would come back
    // stuck.
    Character::HP = 0;
    Character::isActive = false;
    Character::isDamage = true;
    Map::Focus = day;
    SaveManager::Load();
    EXPECT_EQ(Character::HP, 6);
    EXPECT_TRUE(logged("LoadHP = 6"));
    EXPECT_FALSE(room->active_self());
    EXPECT_TRUE(day->find_child("Hall")->active_self());
    // The character is not carried between rooms: Load switches from Bedroom to Hall, and the one
    // that belongs to Hall takes over.
    EXPECT_EQ(Character::activeCharacter.object(), hallCharacter);
    EXPECT_EQ(hallCharacter->position(), (engine::Vec3{1.5f, 0.5f, 0}));
    EXPECT_TRUE(Character::isUp);
    EXPECT_FALSE(Character::isRight);
    EXPECT_TRUE(Character::isActive);
    EXPECT_FALSE(Character::isDamage);
    EXPECT_EQ(Character::Way, std::optional<std::string>(""));
    EXPECT_FALSE(Map::Focus);
    EXPECT_TRUE(day->find_child("Hall/Star")->get_component<SaveStar>()->Saved);
    EXPECT_FALSE(day->find_child("Camera/Fon")->active_self());
}

// An unknown room cancels only the move. The health is still loaded and control is given back, so
// the game goes on in the room that is already shown.
TEST_F(SavedGame, LoadOfARoomTheDayDoesNotHoldLeavesThePlayerWhereSheIs) {
    engine::Object* ch = make_character(1, 1);
    engine::store().set_string("SavedRoomName", "Attic");
    engine::store().set_int("HP", 5);
    Character::isActive = false;
    SaveManager::Load();
    EXPECT_TRUE(logged("SavedRoomName"));
    EXPECT_TRUE(room->active_self());
    EXPECT_EQ(Character::activeCharacter.object(), ch);
    EXPECT_TRUE(Character::isActive) << "she can play on";
    EXPECT_EQ(Character::HP, 5);
}

}  // namespace
