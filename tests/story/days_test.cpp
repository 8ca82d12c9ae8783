// Day creation, the day-number scene between two days, the timer and the bed's waking frames.
#include <gtest/gtest.h>

#include "engine/services/key_value_store.h"
#include "story/Bed.h"
#include "story/TimerDayEnd.h"
#include "story/day_scene.h"

namespace {

// Drives the change from one day to the next in a test scene and reads the outcome from that
// scene, the store and the captured log. day_in_play puts Day_1 in play with a day-end object in
// its room; calling DayEnd on that object, directly or through the timer, removes the day and
// brings up the card, and a tap on the card creates the next day. Day, Character and DaySystem
// keep static state, so a test that loops over whole days rebuilds the fixture for each case. The
// bed is checked by itself.
class Days : public story_test::DayScene {
protected:
    // Day_1 in play with a day-end object in its first room whose next day is `next`.
    DEComponents* day_in_play(engine::Object* next) {
        cardTemplate = day_index_scene();
        engine::Object* tpl = day_template("Day_1", {"Bedroom", "Hall"});
        scene.instantiate(tpl);
        // The day must already be in the scene, because the object goes under its active room. It
        // starts inactive so that the card and the next day are set before DEComponents wakes.
        engine::Object* end = scene.create_object("DayEnd", active_room(), false);
        auto* de = end->add_component<DEComponents>();
        de->DayIndexSceneObj = cardTemplate;
        de->ForksObj = {next};
        end->set_active(true);
        return de;
    }
    static engine::Object* card() { return engine::find_object("DayIndexScene"); }
    // Index 0 is the first digit and 1 the second. The chain has no null checks, so make sure that
    // card() exists before calling this.
    static engine::SpriteRenderer* digit_renderer(int i) {
        return card()->find_child("Panel/DayIndex")->child(static_cast<std::size_t>(i))->get_component<engine::SpriteRenderer>();
    }
    engine::Object* cardTemplate = nullptr;
};

// Copies are otherwise named like "Leaf(Clone)". The suffix has to go before the save, since the
// loader picks a day by the digits at the end of the saved name and "Day_1(Clone)" ends in none.
TEST_F(Days, ANewDayDropsTheCloneSuffixAndSavesAtOnce) {
    engine::Object* day = scene.instantiate(day_template("Day_1", {"Bedroom", "Hall"}));
    EXPECT_EQ(day->name(), "Day_1");
    EXPECT_EQ(Day::ActiveDay.get(), day->get_component<Day>());
    EXPECT_TRUE(logged("Day Awake"));
    EXPECT_TRUE(logged("Game Saved!"));
    EXPECT_EQ(engine::store().get_string("SavedDayName"), "Day_1");
    EXPECT_EQ(engine::store().get_string("SavedRoomName"), "Bedroom");
    EXPECT_FALSE(engine::store().has_pending()) << "the save is committed as one transaction";
}

TEST_F(Days, TheDaysClipGivesControlBackUnlessATalkerHasSpokenUp) {
    engine::Object* day = scene.instantiate(day_template("Day_1", {"Bedroom", "Hall"}));
    auto* d = day->get_component<Day>();
    // The third pass repeats the first to show that control comes back once the panel is gone, so
    // the refusal leaves nothing behind.
    for (bool talking : {false, true, false}) {
        SCOPED_TRACE(talking ? "a speech panel is up" : "nobody talks");
        engine::Object* panel = nullptr;
        if (talking) {
            panel = scene.create_object("Panel");
            panel->set_tag("SayPanel");
        }
        Character::isActive = false;
        d->ActivateCharacter();
        EXPECT_EQ(Character::isActive, !talking);
        if (panel) engine::destroy(panel);
        // Finishes the removal, so the tagged panel cannot count as a talker in the next pass.
        scene.flush_destroyed();
    }
}

TEST_F(Days, AContinuedDayWhoseSavedRoomIsGoneStartsInItsFirstRoom) {
    engine::store().set_string("SavedRoomName", "Attic");
    // Set before the copy is made, because the day reads the flag while it is being created.
    Day::isLoaded = true;
    engine::Object* day = scene.instantiate(day_template("Day_1", {"Bedroom", "Hall"}));
    ASSERT_NE(active_room(), nullptr) << "a day with no room shown cannot be played";
    EXPECT_EQ(active_room(), day->find_child("Bedroom"));
    EXPECT_TRUE(logged("SavedRoomName"));
}

TEST_F(Days, AContinuedThoughtSpaceShowsTheCameraBackdrop) {
    engine::store().set_string("SavedRoomName", "CogiMemory");
    Day::isLoaded = true;
    engine::Object* day = scene.instantiate(day_template("Day_1", {"Bedroom", "CogiMemory"}));
    EXPECT_TRUE(day->find_child("CogiMemory")->active_self());
    EXPECT_FALSE(day->find_child("Bedroom")->active_self());
    EXPECT_TRUE(day->find_child("Camera/Fon")->active_self());
}

// The number comes from the digits that end the name. "Day_12" gives 1 and 2, turns the second
// digit on and shifts the pair by -0.25 to keep it centred; "Day_05" drops its leading zero and
// shows a lone, unshifted 5; "Day_x0" and "Day" show nothing.
TEST_F(Days, TheCardShowsTheNextDaysNumber) {
    struct Case {
        const char* next;
        int first, second;  // digit sprites; -1 none
        bool secondActive;
        float shift;
    };
    const Case cases[] = {
        {"Day_7", 7, -1, false, 0},      {"Day_12", 1, 2, true, -0.25f}, {"Day_10", 1, 0, true, -0.25f},
        {"Day_x0", -1, -1, false, 0},    {"Day_05", 5, -1, false, 0},    {"Day", -1, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        // Starts each case from a fresh scene, so that card() cannot find the card of the case
        // before.
        TearDown();
        SetUp();
        day_in_play(scene.create_template_object(c.next))->DayEnd(0);
        ASSERT_NE(card(), nullptr);
        EXPECT_EQ(digit_renderer(0)->sprite, c.first < 0 ? nullptr : digit(c.first));
        engine::Object* second = card()->find_child("Panel/DayIndex")->child(1);
        EXPECT_EQ(second->active_self(), c.secondActive);
        if (c.second >= 0) {
            EXPECT_EQ(digit_renderer(1)->sprite, digit(c.second));
        }
        EXPECT_FLOAT_EQ(card()->find_child("Panel/DayIndex")->local_position().x, c.shift);
    }
}

TEST_F(Days, EndingTheDayShowsTheCardAndATapStartsTheNextDayWhichSaves) {
    engine::Object* day2 = day_template("Day_2", {"Yard"});
    DEComponents* de = day_in_play(day2);
    de->DayEnd(2);
    de->DayEnd(5);  // a second request in the same frame
    EXPECT_EQ(scene.find_all_with_tag("Day").size(), 0u) << "the old day is gone at once";
    EXPECT_EQ(DaySystem::StoryLine, 2) << "only the first request counts";
    EXPECT_FALSE(Character::activeCharacter);
    EXPECT_FALSE(Day::ActiveDay);
    frame();
    ASSERT_NE(card(), nullptr);

    engine::log::clear_capture();
    card()->get_component<DaySystem>()->on_press();
    frame();
    EXPECT_EQ(card(), nullptr);
    ASSERT_NE(active_day(), nullptr);
    EXPECT_EQ(active_day()->name(), "Day_2");
    EXPECT_EQ(engine::store().get_string("SavedDayName"), "Day_2");
    EXPECT_EQ(engine::store().get_string("SavedRoomName"), "Yard");
}

TEST_F(Days, TheTimerEndsTheDayOnceItsTimeIsUp) {
    DEComponents* de = day_in_play(day_template("Day_2", {"Yard"}));
    auto* timer = de->object().add_component<TimerDayEnd>();
    // The time must still be running after two frames and be up by the fourth, so this value
    // depends on the step that frames() uses. Change them together.
    timer->SleepTime = 0.12f;
    frames(2);
    EXPECT_EQ(card(), nullptr);
    frames(2);
    EXPECT_NE(card(), nullptr);
    frames(3);
    EXPECT_EQ(scene.find_all_with_tag("Day").size(), 0u);
}

TEST_F(Days, TheBedShowsItsFramesInOrderFromAnyPicture) {
    engine::Object* bed = scene.create_object("Bed", nullptr, false);
    auto* b = bed->add_component<Bed>();
    auto* r = bed->add_component<engine::SpriteRenderer>();
    b->BedSprites = {digit(0), digit(1), digit(2)};
    bed->set_active(true);
    struct Case {
        int current;  // -1: a sprite that is no bed frame
        int shown;
    };
    // An unknown picture leads to frame 0, and the last frame stays: from 2 the bed shows 2 again
    // and does not wrap round to 0.
    for (const Case& c : {Case{-1, 0}, Case{0, 1}, Case{1, 2}, Case{2, 2}}) {
        SCOPED_TRACE(c.current);
        r->sprite = c.current < 0 ? digit(9) : digit(c.current);
        b->SetNextAwakeFrame();
        EXPECT_EQ(r->sprite, digit(c.shown));
    }
    b->SetStartAwakeFrame();
    EXPECT_EQ(r->sprite, digit(0));
}

}  // namespace
