// Game start: which saved day names continue which day, a new game, and saves that cannot be continued.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/animation_library.h"
#include "engine/services/key_value_store.h"
#include "story/SaveManager.h"
#include "story/day_scene.h"

namespace {

// Starts the game through the loader and checks which way it goes: on with a saved day, into a new
// game, or out of the scene because a day is already there. start() creates the loader with two
// day templates and runs one frame; the tests then look at the active day, the loader object,
// Character's static values and the store. Saves, flags and days in the scene therefore have to be
// in place before start(). SetAside adds a real save file for the cases in which the file itself
// is moved.
class GameStart : public story_test::DayScene {
protected:
    void SetUp() override {
        DayScene::SetUp();
        auto& lib = engine::animation_library();
        // Both states play the same clip, so only the state's name tells whether the loader has
        // set its trigger.
        lib.add_controller("loader_test", engine::Json::parse(R"({
              "parameters": [{"name": "Transition", "type": "trigger"}],
              "states": [{"name": "Idle", "clip": "idle"}, {"name": "Go", "clip": "idle"}],
              "transitions": [{"from": "any_state", "to": "Go", "conditions": [["Transition"]]}]
            })"),
                           "loader_test");
        lib.link();
        // The last list names the rooms that hold a save star, which is how "Shed/Star" can be
        // found later.
        day1 = day_template("Day_1", {"Bedroom", "Hall"}, {"Hall"});
        day2 = day_template("Day_2", {"Yard", "Shed"}, {"Shed"});
    }

    engine::Object* start(bool restart = false) {
        // Held as a reference because the loader may be destroyed during the frame; get() then
        // gives null and not a dangling pointer.
        engine::ObjectRef o = loader({day1, day2}, restart, "loader_test");
        frame();
        return o.get();
    }

    // Call it after start(), whose frame carries the animator into "Go". A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void expect_new_game(engine::Object* loaderObject) {
        ASSERT_EQ(loaderObject, scene.find("Loader")) << "the loader object stays for its animation";
        EXPECT_EQ(loaderObject->get_component<Loader>(), nullptr) << "only its behaviour goes";
        EXPECT_EQ(loaderObject->get_component<engine::Animator>()->current_state(), "Go");
        EXPECT_EQ(Character::HP, 10);
        EXPECT_EQ(Character::MaxHP, 10);
        EXPECT_EQ(Character::MaxArmor, 3);
        EXPECT_EQ(active_day(), nullptr) << "the loader's animation creates the first day, not the loader";
    }

    engine::Object* day1 = nullptr;
    engine::Object* day2 = nullptr;
};

TEST_F(GameStart, SavedDayNamesPickTheTemplateByTheirLastOneOrTwoDigits) {
    engine::Object* o = scene.create_object("L", nullptr, false);
    auto* l = o->add_component<Loader>();
    // Twelve templates whose names have nothing to do with days, so a match can only come from the
    // position: day n is item n - 1.
    for (int i = 0; i < 12; ++i) l->Days.push_back(scene.create_template_object("T" + std::to_string(i)));
    struct Case {
        const char* name;
        int item;  // -1: none, a new game
    };
    // "Day_12" reads 12 and gives item 11, and "Day_05" reads 5 and gives item 4. What stands
    // before the digits does not matter, as "Dax7" and "7" show. Day 0 would be item -1 and day 13
    // is past the twelve templates, so both give none, as does a name that does not end in a
    // digit.
    const Case cases[] = {
        {"Day_7", 6}, {"Dax7", 6},  {"Day_12", 11}, {"Day_05", 4}, {"7", 6},      {"Day_1", 0},
        {"", -1},     {"Day", -1},  {"Day_7x", -1}, {"Day_0", -1}, {"Day_13", -1}, {"Day_99", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ObjectRef got = l->GetLoadDay(c.name);
        if (c.item < 0) {
            EXPECT_FALSE(got);
        } else {
            EXPECT_EQ(got, l->Days[static_cast<std::size_t>(c.item)]);
        }
    }
}

TEST_F(GameStart, AnEmptyStoreStartsANewGame) {
    engine::Object* o = start();
    EXPECT_TRUE(logged(">>> Awake!"));
    expect_new_game(o);
}

TEST_F(GameStart, ASavedDayContinuesInTheSavedRoomWithoutSaving) {
    engine::store().set_string("SavedDayName", "Day_2");
    engine::store().set_string("SavedRoomName", "Shed");
    start();
    engine::Object* day = active_day();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->name(), "Day_2") << "the copy bears its template's name";
    // The flag serves one day only. Left true, it would make the next day look for the saved room
    // as well, when it should start in its first room and save.
    EXPECT_FALSE(Day::isLoaded);
    EXPECT_EQ(scene.find("Loader"), nullptr);
    EXPECT_EQ(active_room()->name(), "Shed");
    EXPECT_FALSE(day->find_child("Yard")->active_self());
    EXPECT_TRUE(day->find_child("Shed/Star")->get_component<SaveStar>()->Saved);
    EXPECT_TRUE(logged("LoadRoom"));
    EXPECT_FALSE(logged("Game Saved!")) << "continuing does not save again";
}

// A restart passes over the saved day but leaves its keys in the store, where they stay until a
// new day saves over them.
TEST_F(GameStart, RestartGameIgnoresTheSaveAndDeletesNothing) {
    engine::store().set_string("SavedDayName", "Day_2");
    expect_new_game(start(true));
    EXPECT_EQ(engine::store().get_string("SavedDayName"), "Day_2");
}

TEST_F(GameStart, ADayAlreadyInTheSceneRemovesTheLoaderAndDoesNothingElse) {
    scene.instantiate(day1);
    // A new game would set 10, so a 4 that survives shows that the loader stopped before it
    // touched the character.
    Character::HP = 4;
    start();
    frame();
    EXPECT_EQ(scene.find("Loader"), nullptr);
    EXPECT_EQ(Character::HP, 4);
    EXPECT_EQ(scene.find_all_with_tag("Day").size(), 1u);
}

// Puts the store on a real file in a folder of its own, so that a test can see the save being
// moved aside and open it again afterwards.
class SetAside : public GameStart {
protected:
    void SetUp() override {
        GameStart::SetUp();
        // The process id keeps test processes that run side by side out of each other's folders.
        dir = std::filesystem::temp_directory_path() / ("mindrooms_aside_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = dir / "save.db";
    }
    void TearDown() override {
        GameStart::TearDown();  // closes the save before its folder goes
        std::filesystem::remove_all(dir);
    }
    // Writes through a store of its own that is gone on return, so the file is complete before a
    // test opens the same path for the game. The language goes into every save so that a test can
    // check that it is carried over.
    void write_save(const std::function<void(engine::KeyValueStore&)>& fill) {
        auto s = engine::KeyValueStore::open_file(path);
        s->set_string("LanguageName", "en_US");
        fill(*s);
        ASSERT_TRUE(s->commit());
    }
    std::filesystem::path dir, path;
};

TEST_F(SetAside, ASaveThatCannotBeContinuedIsKeptAsideAndANewGameStarts) {
    struct Case {
        const char* what;
        std::function<void(engine::KeyValueStore&)> fill;
        const char* warning;
    };
    // The fixture has two days, so Day_9 has no template. The two format cases name Day_1, which
    // could be continued; only the format key makes the loader refuse them.
    const Case cases[] = {
        {"a day number outside Days",
         [](engine::KeyValueStore& s) { s.set_string("SavedDayName", "Day_9"); }, "SavedDayName"},
        {"a day name ending in 0", [](engine::KeyValueStore& s) { s.set_string("SavedDayName", "Day_0"); },
         "SavedDayName"},
        {"a newer format",
         [](engine::KeyValueStore& s) {
             s.set_int(SaveManager::kFormatKey, SaveManager::kFormatVersion + 1);
             s.set_string("SavedDayName", "Day_1");
         },
         "newer release"},
        {"a format key of the wrong type",
         [](engine::KeyValueStore& s) {
             s.set_string(SaveManager::kFormatKey, "one");
             s.set_string("SavedDayName", "Day_1");
         },
         SaveManager::kFormatKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder as well, so the file set aside in each case gets the suffix 1 again.
        TearDown();
        SetUp();
        write_save(c.fill);
        engine::set_store(engine::KeyValueStore::open_file(path));
        engine::Object* o = start();
        EXPECT_TRUE(logged(c.warning));
        expect_new_game(o);
        std::filesystem::path aside = path;
        aside += ".set-aside-1";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(engine::store().path(), path) << "the new game saves where the old one was";
        EXPECT_EQ(engine::store().get_string("SavedDayName"), "");
        EXPECT_EQ(engine::store().get_string("LanguageName"), "en_US") << "the language is kept";
        engine::set_store(nullptr);
        auto kept = engine::KeyValueStore::open_file(aside);
        EXPECT_NE(kept->get_string("SavedDayName"), "") << "nothing saved is lost";
    }
}

TEST_F(SetAside, ASaveOfThisFormatContinues) {
    write_save([](engine::KeyValueStore& s) {
        s.set_int(SaveManager::kFormatKey, SaveManager::kFormatVersion);
        s.set_string("SavedDayName", "Day_1");
        // Hall is not the day's first room, so ending up there proves that the saved room was
        // read.
        s.set_string("SavedRoomName", "Hall");
    });
    engine::set_store(engine::KeyValueStore::open_file(path));
    start();
    ASSERT_NE(active_room(), nullptr);
    EXPECT_EQ(active_room()->name(), "Hall");
    std::filesystem::path aside = path;
    aside += ".set-aside-1";
    EXPECT_FALSE(std::filesystem::exists(aside));
}

}  // namespace
