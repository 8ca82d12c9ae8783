// The number locks: wheels that wrap, the four-wheel lock checked at every turn and shut on Day_7,
// the three-wheel lock checked only by its button, and the door that frees its platforms.
#include <gtest/gtest.h>

#include "engine/areas/polygon_area.h"
#include "puzzles/Button_Puzzle4.h"
#include "puzzles/Button_Puzzle5.h"
#include "puzzles/CheckButton_Puzzle5.h"
#include "puzzles/Door_Puzzle4.h"
#include "puzzles/Puzzle4.h"
#include "puzzles/Puzzle5.h"
#include "puzzles/puzzle_scene.h"
#include "story/Aktivator.h"
#include "story/Deaktivator.h"

namespace {

// Builds a number lock as a tree of objects under a named day and turns its wheels by calling
// on_press on them directly. A test passes the starting digits and gets back the lock's behaviour,
// with the wheels appended in order. What the lock did is read afterwards from the captured log,
// from the triggers still waiting in the animators and from the number of sound copies.
class Locks : public puzzle_test::PuzzleScene {
protected:
    void SetUp() override {
        PuzzleScene::SetUp();
        // The sprites carry the names that num() looks up, so a wheel's Nums and the sprite a test
        // expects come from the same library entry.
        for (int d = 0; d < 10; ++d) {
            engine::Sprite s;
            s.name = "num:" + std::to_string(d);
            engine::assets().add_sprite(s);
        }
    }
    static const engine::Sprite* num(int d) { return engine::assets().sprite("num:" + std::to_string(d)); }

    // DAY / Room / Things / Holder / Door / Lock, the wheels below the lock's child 0's child 0.
    template <class Wheel, class Lock>
    Lock* lock(const std::string& day, std::vector<int> start, std::vector<Wheel*>& wheels) {
        // The name matters: with the same digits 7 3 6 2, the four-wheel lock opens under Day_2
        // and stays shut under Day_7.
        engine::Object* o = scene.create_object(day);
        // Each pass hangs the next object below the last one, so o ends as Door, four levels below
        // the day, and the lock becomes its child.
        for (const char* n : {"Room", "Things", "Holder", "Door"}) o = make(n, o);
        engine::Object* l = make("Lock", o);
        lockAnim = animated(l);
        Lock* behaviour = l->template add_component<Lock>();
        engine::Object* plate = make("Plate", l);
        engine::Object* row = make("Wheels", plate);
        for (std::size_t i = 0; i < start.size(); ++i) {
            engine::Object* w = make("Wheel_" + std::to_string(i), row);
            w->add_component<engine::SpriteRenderer>();
            Wheel* wheel = w->template add_component<Wheel>();
            // Entry d holds digit d, so ActiveIndexNum is both the position in Nums and the digit
            // shown.
            for (int d = 0; d < 10; ++d) wheel->Nums.push_back(num(d));
            wheel->ActiveIndexNum = start[i];
            wheel->ClickSound = sound("Click");
            w->set_active(true);
            wheels.push_back(wheel);
        }
        // The walk goes from the row up to the day, so wheels, plate and lock have all their parts
        // before the outer objects are switched on. The frame after it runs before a test touches
        // a wheel.
        for (engine::Object* p = row; p != nullptr; p = p->parent()) p->set_active(true);
        frame();
        return behaviour;
    }
    // Sends presses without releases, because a wheel turns on the press alone.
    static void turn(Button_Puzzle4* w, int times = 1) {
        for (int i = 0; i < times; ++i) w->on_press();
    }
    // Null until lock() has run; it then holds the animator on the lock object, whose "Finish"
    // trigger marks an opened lock.
    engine::Animator* lockAnim = nullptr;
};

TEST_F(Locks, AWheelTurnsToTheNextDigitAndFromNineToZero) {
    std::vector<Button_Puzzle5*> wheels;
    lock<Button_Puzzle5, Puzzle5>("Day_3", {8}, wheels);
    auto* rend = wheels[0]->object().get_component<engine::SpriteRenderer>();
    // Starting at 8, the presses show 9, 0 and 1; the second one steps past the last of the ten
    // entries and has to come back to index 0.
    const int shown[] = {9, 0, 1};
    for (int d : shown) {
        wheels[0]->on_press();
        EXPECT_EQ(wheels[0]->ActiveIndexNum, d);
        EXPECT_EQ(rend->sprite, num(d));
    }
    EXPECT_EQ(copies("Click"), 3);
}

TEST_F(Locks, TheFourWheelLockOpensAtTheTurnThatCompletesItsCombination) {
    std::vector<Button_Puzzle4*> wheels;
    Puzzle4* p = lock<Button_Puzzle4, Puzzle4>("Day_2", {6, 3, 6, 1}, wheels);
    engine::Object* door = make("Shed", nullptr);
    engine::Animator* doorAnim = door->add_component<engine::Animator>();
    // In this controller "Open" is a trigger, while in "puzzle_test" it is a bool. The door
    // therefore needs its own controller for fired() to mean a waiting trigger.
    doorAnim->controller = "door_test";
    door->set_active(true);
    p->OpennedDoor = door;
    p->WinSound = sound("Open");
    // Three wheels already match after this turn, so the check reads as far as index 3 and fails
    // there with 1 against 2.
    turn(wheels[0]);  // 7 3 6 1
    for (const char* line : {"[0] = 7", "[3] = 1", "1 != 2"}) EXPECT_TRUE(logged(line)) << line;
    EXPECT_FALSE(logged("Real Name"));
    EXPECT_FALSE(fired(doorAnim, "Open"));
    // "[0] = 7" was logged by the first turn too; without the clearing, the old line would satisfy
    // the next checks.
    engine::log::clear_capture();
    turn(wheels[3]);  // 7 3 6 2
    for (const char* line : {"[0] = 7", "[1] = 3", "[2] = 6", "[3] = 2", "Real Name = Day_2"})
        EXPECT_TRUE(logged(line)) << line;
    // No frame has run since the turn, so the triggers are still unconsumed and can be seen.
    EXPECT_TRUE(fired(lockAnim, "Finish"));
    EXPECT_TRUE(fired(doorAnim, "Open"));
    EXPECT_EQ(copies("Open"), 1);
    // A wheel that differs stops the check there.
    engine::log::clear_capture();
    turn(wheels[1]);  // 7 4 6 2
    EXPECT_TRUE(logged("4 != 3"));
    EXPECT_FALSE(logged("[2] = "));
}

TEST_F(Locks, OnDay7TheFourWheelLockStaysShut) {
    std::vector<Button_Puzzle4*> wheels;
    Puzzle4* p = lock<Button_Puzzle4, Puzzle4>("Day_7", {7, 3, 6, 1}, wheels);
    p->WinSound = sound("Open");
    // Turning the last wheel from 1 to 2 completes 7 3 6 2, the combination that opens on Day_2.
    // The last digit is still read and logged, so it is the day and not a wrong digit that keeps
    // the lock shut.
    turn(wheels[3]);
    EXPECT_TRUE(logged("[3] = 2"));
    EXPECT_FALSE(logged("Real Name"));
    EXPECT_FALSE(fired(lockAnim, "Finish"));
    EXPECT_EQ(copies("Open"), 0);
}

TEST_F(Locks, TheThreeWheelLockAnswersOnlyItsButtonAndSwitchesItsSets) {
    std::vector<Button_Puzzle5*> wheels;
    Puzzle5* p = lock<Button_Puzzle5, Puzzle5>("Day_3", {4, 1, 4}, wheels);
    engine::Object& l = p->object();
    // Index 2 * i is the set to be shown and 2 * i + 1 the set to be hidden for outcome i. Odd
    // sets therefore start active and even ones inactive.
    engine::Object* sets[4];  // shown and hidden for right (0) and wrong (1)
    for (int i = 0; i < 4; ++i) {
        sets[i] = make("Set_" + std::to_string(i), nullptr);
        sets[i]->set_active(i % 2 == 1);
    }
    for (int index : {0, 1}) {
        auto* on = l.add_component<Aktivator>();
        on->IndexAktivator = index;
        // DeaktivatedObjs has the same name in both classes but works in opposite directions: the
        // Aktivator switches these objects on, the Deaktivator switches them off.
        on->DeaktivatedObjs = {sets[2 * index]};
        auto* off = l.add_component<Deaktivator>();
        off->IndexDeaktivator = index;
        off->DeaktivatedObjs = {sets[2 * index + 1]};
    }
    engine::Object* b = make("Check", nullptr);
    b->add_component<engine::SpriteRenderer>();
    auto* check = b->add_component<CheckButton_Puzzle5>();
    check->puzzle5 = &l;
    b->set_active(true);

    wheels[2]->on_press();  // 4 1 5: the answer, but nobody asked
    EXPECT_FALSE(logged("[0] = "));
    EXPECT_FALSE(sets[0]->active_self());

    struct Case {
        std::vector<int> turns;  // taps per wheel before the check
        bool right;
        const char* lastLine;
    };
    // The wheels are not reset between cases, so the turns add up from 4 1 5. The second case
    // makes 4 1 6 and fails at index 2. The third turns wheel 0 to 5 and wheel 2 nine steps from 6
    // round to 5, giving 5 1 5, which already fails at index 0.
    const Case cases[] = {
        {{0, 0, 0}, true, "[2] = 5"},
        {{0, 0, 1}, false, "[2] = 6"},
        {{1, 0, 9}, false, "[0] = 5"},
    };
    for (const Case& c : cases) {
        engine::log::clear_capture();
        // Puts the sets back to their starting state, so that a switch made in one case cannot
        // pass for the result of the next.
        for (int i = 0; i < 4; ++i) sets[i]->set_active(i % 2 == 1);
        for (std::size_t w = 0; w < c.turns.size(); ++w) {
            for (int t = 0; t < c.turns[w]; ++t) wheels[w]->on_press();
        }
        check->on_press();
        check->on_release();
        EXPECT_TRUE(logged(c.lastLine)) << c.lastLine;
        EXPECT_EQ(logged("Win!!!"), c.right) << c.lastLine;
        EXPECT_EQ(sets[0]->active_self(), c.right);
        EXPECT_EQ(sets[1]->active_self(), !c.right);
        EXPECT_EQ(sets[2]->active_self(), !c.right);
        EXPECT_EQ(sets[3]->active_self(), c.right);
    }
}

TEST_F(Locks, TheDoorMakesItsPlatformsTappable) {
    engine::Object* tileA = make("Behind_0", nullptr);
    auto* area = tileA->add_component<engine::PolygonArea>();
    area->set_enabled(false);
    tileA->set_active(true);
    engine::Object* d = make("Door", nullptr);
    auto* door = d->add_component<Door_Puzzle4>();
    // The null entry checks that Activated() gets through a list with an empty place in it.
    door->ActivatedPlatform = {tileA, nullptr};
    d->set_active(true);
    door->Activated();
    EXPECT_TRUE(area->enabled());
}

}  // namespace
