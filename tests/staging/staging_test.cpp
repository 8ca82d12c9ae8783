// The scene staging helpers: restaging, depth switches, pixel nudges, the grass wave, the location
// cards, the empty room and the scripted story passages.
#include <gtest/gtest.h>

#include "character/character_scene.h"
#include "dialogue/dialogue_links.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "rooms/Kamera.h"
#include "rooms/Space.h"
#include "rooms/room_links.h"
#include "world/world_links.h"
#include "staging/FrontObj.h"
#include "staging/Grass.h"
#include "staging/LocationEnd.h"
#include "staging/LocationName.h"
#include "staging/NobodyRoom.h"
#include "staging/PixelTransitions.h"
#include "staging/Reposer.h"
#include "staging/RosaAwake.h"
#include "staging/SucherStart.h"
#include "staging/ZRepos.h"
#include "story/DEComponents.h"
#include "story/Day.h"

namespace {

using character_test::CharacterScene;
using character_test::lattice;

// Fixture with a shared "staged" controller and small builders for objects in the base's room.
// Tests that loop over cases call TearDown() and SetUp() themselves to give each case a fresh
// scene, so SetUp() has to stand being run several times within one test.
class Staging : public CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        // Each trigger leads from Idle to a state of its own, so current_state() tells which
        // trigger was fired. No transition leaves the other states, so the first one taken stays
        // visible.
        engine::animation_library().add_controller("staged", engine::Json::parse(R"({
              "parameters": [{"name": "End", "type": "trigger"}, {"name": "Transition", "type": "trigger"},
                             {"name": "StartFront", "type": "trigger"}, {"name": "RosaTransition", "type": "trigger"},
                             {"name": "SucherTransition", "type": "trigger"}],
              "states": [{"name": "Idle", "clip": "idle"}, {"name": "Ending", "clip": "idle"},
                         {"name": "Last", "clip": "idle"}, {"name": "Front", "clip": "idle"},
                         {"name": "Rosa", "clip": "idle"}, {"name": "Sucher", "clip": "idle"}],
              "transitions": [{"from": "Idle", "to": "Ending", "conditions": [["End"]]},
                              {"from": "Idle", "to": "Last", "conditions": [["Transition"]]},
                              {"from": "Idle", "to": "Front", "conditions": [["StartFront"]]},
                              {"from": "Idle", "to": "Rosa", "conditions": [["RosaTransition"]]},
                              {"from": "Idle", "to": "Sucher", "conditions": [["SucherTransition"]]}]
            })"),
                                                     "staged");
        engine::animation_library().link();
    }
    // Without a parent the object goes into the room, and `at` is local to whichever parent it
    // gets. It is active at once, so components added afterwards join an object that is already
    // running.
    engine::Object* object(const char* name, engine::Object* parent = nullptr, engine::Vec3 at = {}) {
        engine::Object* o = scene.create_object(name, parent ? parent : room);
        o->set_local_position(at);
        return o;
    }
    // Built inactive so that tag, size and clickability are settled before the area takes part. It
    // is not clickable, which leaves a tap on the tile beneath it free to send the character
    // there.
    engine::Object* area_object(const char* name, engine::Vec3 at, const char* tag) {
        engine::Object* o = scene.create_object(name, room, false);
        o->set_local_position(at);
        o->set_tag(tag);
        auto* area = o->add_component<engine::BoxArea>();
        area->set_size({0.2f, 0.2f});
        area->set_clickable(false);
        o->set_active(true);
        return o;
    }
    engine::Animator* animated(engine::Object* o) {
        auto* a = o->add_component<engine::Animator>();
        a->controller = "staged";
        return a;
    }
};

TEST_F(Staging, ReposReplacesTheSetOfTheReposerWithTheIndex) {
    engine::Object* stage = object("Stage");
    engine::Object* shelf = object("Shelf");
    engine::Object* vase = object("Vase", shelf, {1, 0, 0});
    engine::Object* lamp = object("Lamp", shelf, {2, 0, 0});
    engine::Object* brokenVase = object("BrokenVase", stage, {5, 5, 0});
    brokenVase->set_active(false);
    engine::Object* other = object("Other");
    // Its index is 1 and its target is Other, so Other would vanish if the call ran the component
    // it was made on instead of looking for the index.
    auto* first = stage->add_component<Reposer>();
    first->IndexRepos = 1;
    first->OldObjects = {other->ref()};
    first->NewObjects = {engine::ObjectRef()};
    auto* second = stage->add_component<Reposer>();
    second->IndexRepos = 0;
    // The lists pair up by position: the vase becomes the broken vase, the lamp has an empty
    // partner, and the empty third entry brings in Extra.
    second->OldObjects = {vase->ref(), lamp->ref(), engine::ObjectRef()};
    second->NewObjects = {brokenVase->ref(), engine::ObjectRef(), object("Extra")->ref()};
    // Shares index 0 with the second but comes later. Other surviving shows that the search ends
    // at the first match.
    auto* third = stage->add_component<Reposer>();
    third->IndexRepos = 0;
    third->OldObjects = {other->ref()};
    third->NewObjects = {engine::ObjectRef()};

    first->Repos(7);
    frame();
    EXPECT_NE(engine::find_object("Vase"), nullptr) << "no Reposer with that index: nothing";
    EXPECT_NE(engine::find_object("Other"), nullptr);

    first->Repos(0);  // asked of any Reposer of the object, the first with index 0 answers
    frame();
    EXPECT_EQ(engine::find_object("Vase"), nullptr);
    EXPECT_EQ(engine::find_object("Lamp"), nullptr) << "an empty new entry only removes the old one";
    EXPECT_TRUE(brokenVase->active_in_hierarchy());
    EXPECT_EQ(brokenVase->parent(), shelf) << "under the old object's parent";
    EXPECT_EQ(brokenVase->position(), (engine::Vec3{5, 5, 0})) << "where it was laid out";
    EXPECT_NE(engine::find_object("Extra"), nullptr) << "a new entry without an old one just shows";
    EXPECT_NE(engine::find_object("Other"), nullptr) << "only the first Reposer with the index runs";
}

TEST_F(Staging, AShorterNewListWarnsAndLeavesTheUnmatchedOldObjects) {
    engine::Object* stage = object("Stage");
    auto* r = stage->add_component<Reposer>();
    // A is paired with the empty entry at position 0 and is removed. B at position 1 has no
    // partner at all, which is not the same as an empty one, so it stays.
    r->OldObjects = {object("A")->ref(), object("B")->ref()};
    r->NewObjects = {engine::ObjectRef()};
    // Cleared right before the call, so the warning found below can only come from this restaging.
    engine::log::clear_capture();
    r->Repos(0);
    frame();
    EXPECT_EQ(engine::find_object("A"), nullptr);
    EXPECT_NE(engine::find_object("B"), nullptr);
    EXPECT_TRUE(engine::log::find("Reposer: \"Room/Stage\""));
}

TEST_F(Staging, TheDialogueRestagesThroughTheTalkersFirstReposer) {
    const DialogueLinks& links = dialogue_links();
    // An assertion that ends the test, because both links are called below and an unset one could
    // not be.
    ASSERT_TRUE(links.repos && links.repos_replaces_talker);
    engine::Object* talker = object("Shadow");
    // With no Reposer on the object, both links answer false.
    engine::Object* bare = object("Bare");
    EXPECT_FALSE(links.repos(*bare));
    EXPECT_FALSE(links.repos_replaces_talker(*bare));
    auto* r = talker->add_component<Reposer>();
    r->OldObjects = {object("Chair")->ref()};
    r->NewObjects = {engine::ObjectRef()};
    EXPECT_FALSE(links.repos_replaces_talker(*talker));
    // Both lists grow together, so the talker has a partner entry and the lists stay equally long.
    // Its presence among the old objects is what turns the answer to true.
    r->OldObjects.push_back(talker->ref());
    r->NewObjects.push_back(engine::ObjectRef());
    EXPECT_TRUE(links.repos_replaces_talker(*talker));
    EXPECT_TRUE(links.repos(*talker));
    frame();
    EXPECT_EQ(engine::find_object("Chair"), nullptr);
}

TEST_F(Staging, ZReposMovesItsObjectsOnceThroughTheDepthLineAndStopsAtOneAlreadyOver) {
    struct Case {
        // Depths in the order of MoveObjs. The order matters, since the walk through the list ends
        // at the first object that is already over the line.
        const char* name;
        bool toFront;
        std::vector<float> before, afterFirst, afterSecond;
    };
    // Each move is 10 deep. To the front, -5 and 0 become -15 and -10, then -15 is already over,
    // so the 2 behind it is never reached. On the second visit the first pillar stands at -15 and
    // nothing moves. In the last case -30 needs both visits, going to -20 and then -10.
    for (const Case& c : {Case{"to the front", true, {-5, 0, -15, 2}, {-15, -10, -15, 2}, {-15, -10, -15, 2}},
                          Case{"to the back", false, {-20, -25, -10, -30}, {-10, -15, -10, -30}, {-10, -15, -10, -30}},
                          Case{"to the back, twice", false, {-30, -40}, {-20, -30}, {-10, -20}}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Three tiles in a row: the character starts on the first and the switch lies on the
        // third, so she must walk to reach it.
        floor({"###"});
        make_character(0, 0);
        engine::Object* sw = scene.create_object("Switch", tile_at(2, 0), false);
        auto* z = sw->add_component<ZRepos>();
        z->ToFront = c.toFront;
        std::vector<engine::Object*> pillars;
        for (float depth : c.before) {
            pillars.push_back(object("Pillar", nullptr, {0, 0, depth}));
            z->MoveObjs.push_back(pillars.back()->ref());
        }
        auto* area = sw->add_component<engine::BoxArea>();
        area->set_size({0.3f, 0.3f});
        area->set_clickable(false);
        sw->set_active(true);
        // Lies right on the switch but has an empty tag, so its overlap must leave the pillars
        // where they are.
        area_object("Stranger", tile_at(2, 0)->position(), "");
        frame();
        for (std::size_t k = 0; k < pillars.size(); ++k) EXPECT_EQ(pillars[k]->position().z, c.before[k]) << "others do not count";
        for (const auto* after : {&c.afterFirst, &c.afterSecond}) {
            // The pillars are read only after she has come to rest, when she has surely reached
            // the switch.
            tap(tile_at(2, 0)->position().xy());
            walk_until_still();
            for (std::size_t k = 0; k < pillars.size(); ++k) EXPECT_EQ(pillars[k]->position().z, (*after)[k]) << k;
            // She walks off again so that the next tap brings a new entry into the area. A move on
            // leaving would show up in the depths of the second visit.
            tap(tile_at(0, 0)->position().xy());
            walk_until_still();
        }
    }
}

TEST_F(Staging, PixelTransitionNudgesAlongTheObjectsOwnAxes) {
    engine::Object* holder = object("Holder");
    auto* p = holder->add_component<PixelTransitions>();
    engine::Object* moved = object("Moved", nullptr, {1, 1, 3});
    p->MoveObj = moved;
    struct Case {
        int dim;
        engine::Vec2 by;
    };
    // One thirty-sixth of a unit.
    const float px = 0.0277778f;
    // Codes 1 to 4 mean down, right, up and left. The values 0, 5 and -1 lie just outside that
    // range and must leave the object in place.
    for (Case c : {Case{1, {0, -px}}, Case{2, {px, 0}}, Case{3, {0, px}}, Case{4, {-px, 0}}, Case{0, {0, 0}},
                   Case{5, {0, 0}}, Case{-1, {0, 0}}}) {
        SCOPED_TRACE(c.dim);
        // Nudges add up, so each case starts again from the same spot. The depth of 3 has to
        // survive them all.
        moved->set_local_position({1, 1, 3});
        p->PixelTransition(c.dim);
        EXPECT_NEAR(moved->local_position().x, 1 + c.by.x, 1e-6);
        EXPECT_NEAR(moved->local_position().y, 1 + c.by.y, 1e-6);
        EXPECT_EQ(moved->local_position().z, 3);
    }
    // After a quarter turn the object's own right points along the parent's y axis, so code 2
    // raises y by one step instead of x.
    moved->set_local_rotation(90);
    moved->set_local_position({0, 0, 0});
    p->PixelTransition(2);
    EXPECT_NEAR(moved->local_position().y, px, 1e-6) << "turned a quarter, right is up";
}

TEST_F(Staging, GrassSwaysAfterItsDelayAndStartsAgainWhenItsRoomComesBack) {
    struct Case {
        engine::Vec2 at;
        int stillFrames;  // frames of 0.05 s before the sway starts
    };
    // (y - x) / 15 + 0.3: 0.5 s at (2, 5), 0.3 s on the diagonal, at once far right.
    for (Case c : {Case{{2, 5}, 10}, Case{{1, 1}, 6}, Case{{9, 0}, 1}}) {
        SCOPED_TRACE(c.at.x);
        TearDown();
        SetUp();
        engine::Object* tuft = scene.create_object("Tuft", room, false);
        tuft->set_tag("Grass");
        tuft->set_local_position({c.at.x, c.at.y, 0});
        auto* anim = animated(tuft);
        auto* grass = tuft->add_component<Grass>();
        tuft->set_active(true);
        for (int pass = 0; pass < 2; ++pass) {
            // Checked at the start of both passes: first after activation, then after
            // SetSleepTime() has had to switch the already running Animator off again.
            EXPECT_FALSE(anim->enabled());
            // Stops one frame short of the delay: 9 of 10 frames at (2, 5). At (9, 0) the delay is
            // -9 / 15 + 0.3 = -0.3, already over, so the loop runs no frame at all.
            for (int n = 1; n < c.stillFrames; ++n) frame();
            EXPECT_FALSE(anim->enabled()) << "still waiting, pass " << pass;
            // Two frames rather than one, so the start is seen even if the summed 0.05 s steps
            // round to just under the delay.
            frames(2);
            EXPECT_TRUE(anim->enabled()) << "pass " << pass;
            EXPECT_FALSE(grass->enabled()) << "its own frames stop";
            // The room runs it on each of its activations: the sway waits anew.
            room->set_active(false);
            room->set_active(true);
            // Called by hand after the room is back on. Grass had switched itself off when the
            // sway began, so the second pass succeeds only if its frames are running again by
            // then.
            grass->SetSleepTime();
        }
    }
}

TEST_F(Staging, FrontObjStartsItsFrontAnimation) {
    engine::Object* o = object("Curtain");
    auto* anim = animated(o);
    o->add_component<FrontObj>();
    // The test fires no trigger. "Front" can be reached only through StartFront, so the component
    // must have set it within these frames.
    frames(2);
    EXPECT_EQ(anim->current_state(), "Front");
}

TEST_F(Staging, ALocationCardHoldsTheCharacterUntilItGoesAndStaysOnScreen) {
    make_character(0, 0);
    engine::Object* camera = scene.create_object("Camera");
    // Placed away from the origin so that the card's move shows: its own {0, 1, 1} added to {4, 2,
    // -50} gives {4, 3, -49}.
    camera->set_position({4, 2, -50});
    camera->add_component<Kamera>();
    engine::Object* sound = scene.create_template_object("CardSound");
    engine::Object* card = object("LocationName", nullptr, {0, 1, 1});
    auto* anim = animated(card);
    auto* name = card->add_component<LocationName>();
    card->add_component<engine::BoxArea>()->set_size({20, 20});
    frame();
    EXPECT_FALSE(Character::isActive);
    EXPECT_EQ(card->parent(), camera);
    EXPECT_EQ(card->position(), (engine::Vec3{4, 3, -49})) << "laid out relative to the camera";

    // LocationSoundObj is still unset here, and the call has to cope with that.
    name->CreateLocationSound();
    EXPECT_EQ(engine::find_object("CardSound(Clone)"), nullptr) << "no sound set, none made";
    name->LocationSoundObj = sound;
    name->CreateLocationSound();
    EXPECT_NE(engine::find_object("CardSound(Clone)"), nullptr);

    // The tap only starts the closing animation through the End trigger; the character remains
    // held during it.
    tap(card->position().xy());
    frame();
    EXPECT_EQ(anim->current_state(), "Ending");
    EXPECT_FALSE(Character::isActive) << "until the clip's end";
    // Called directly in place of the clip's end. It both frees the character and removes the
    // card, whose object is looked up only after a frame.
    name->Destroy();
    frame();
    EXPECT_TRUE(Character::isActive);
    EXPECT_EQ(engine::find_object("LocationName"), nullptr);
}

TEST_F(Staging, ARoomsNameCardShowsOnceARoomChangeIntoItEnds) {
    engine::Object* other = scene.create_object("Other");
    // Same name and component as the other card but under another room, so a search by name across
    // the whole scene could show the wrong one.
    engine::Object* otherCard = object("LocationName", other);
    otherCard->add_component<LocationName>();
    otherCard->set_active(false);
    engine::Object* card = scene.create_object("LocationName", room, false);
    card->add_component<LocationName>();
    // ActiveSpace is still empty, so the end of a room change has no room whose card it could
    // show.
    notify(room_links().transition_ended);
    EXPECT_FALSE(card->active_self()) << "no room entered yet";
    Space::ActiveSpace = room->add_component<Space>();
    notify(room_links().transition_ended);
    EXPECT_TRUE(card->active_self());
    EXPECT_FALSE(otherCard->active_self()) << "only the entered room's card";
}

TEST_F(Staging, TheEndCardQuitsOnItsSecondTapOnly) {
    // The quit request belongs to the device and not to the scene, so it is cleared here and again
    // at the end to keep tests from affecting each other.
    engine::Device::clear_quit_request();
    engine::Object* card = object("End");
    auto* anim = animated(card);
    auto* end = card->add_component<LocationEnd>();
    card->add_component<engine::BoxArea>()->set_size({2, 2});
    frame();
    engine::log::clear_capture();
    tap({0, 0});
    frame();
    // The field counts the taps: at 0 the first plays "Last" through the Transition trigger and
    // raises it to 1, and at 1 the next tap logs and quits.
    EXPECT_EQ(end->i, 1);
    EXPECT_EQ(anim->current_state(), "Last");
    EXPECT_FALSE(engine::Device::quit_requested());
    EXPECT_FALSE(engine::log::find("Exit"));
    tap({0, 0});
    EXPECT_TRUE(engine::Device::quit_requested());
    EXPECT_TRUE(engine::log::find("Exit"));

    // Without clearing, the request from the second tap would still be set and hide what the next
    // one does.
    engine::Device::clear_quit_request();
    end->i = 2;
    tap({0, 0});
    EXPECT_FALSE(engine::Device::quit_requested()) << "any other value does nothing";
    engine::Device::clear_quit_request();
}

TEST_F(Staging, TheEmptyRoomEndsTheDayAndOnDayElevenRemovesTheHorrorFirst) {
    struct Case {
        const char* day;
        bool horrorGone;
    };
    // The cases differ only in the name of the day's object, so that name decides whether the
    // horror goes.
    for (Case c : {Case{"Day_3", false}, Case{"Day_11", true}}) {
        SCOPED_TRACE(c.day);
        TearDown();
        SetUp();
        engine::Object* day = scene.create_object(c.day);
        // The day is set as active by hand, since no loader runs in this scene.
        Day::ActiveDay = day->add_component<Day>();
        object("NodobyHorror(Clone)");
        engine::Object* empty = object("Nobody");
        empty->add_component<NobodyRoom>();
        empty->add_component<DEComponents>();
        empty->add_component<engine::BoxArea>()->set_size({2, 2});
        frame();
        engine::log::clear_capture();
        tap(empty->position().xy());
        frame();
        EXPECT_TRUE(engine::log::find("P0"));
        // Comparing the two booleans checks both directions: on Day_3 the horror must still be
        // there, on Day_11 it must be gone.
        EXPECT_EQ(engine::find_object("NodobyHorror(Clone)") == nullptr, c.horrorGone);
    }
}

TEST_F(Staging, AStoryPassageHandsTheRoomSwapToTheDaysClip) {
    struct Case {
        const char* name;
        const char* state;
    };
    for (Case c : {Case{"RosaAwake", "Rosa"}, Case{"SucherStart", "Sucher"}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        make_character(0, 0);
        engine::Object* day = scene.create_object("Day_3");
        auto* dayAnim = animated(day);
        // The static animator is pointed at this day's, since the passage fires its trigger on the
        // day and not on the mover.
        Day::anim = dayAnim;
        engine::Object* next = scene.create_object("Study");
        engine::Object* mover = object(c.name);
        // The passage hides this child, so it has to exist under the mover before the passage
        // starts.
        engine::Object* say = object("SayPos", mover);
        frame();
        // Reset by hand, so that finding it true below proves the passage set it.
        Kamera::isTransition = false;
        // The two components share member names but are separate types, so each needs its own
        // branch.
        if (std::string(c.name) == "RosaAwake") {
            auto* r = mover->add_component<RosaAwake>();
            r->NextRoomObj = next;
            r->Transitoin();
        } else {
            auto* s = mover->add_component<SucherStart>();
            s->NextRoomObj = next;
            s->Transitoin();
        }
        EXPECT_FALSE(Character::isActive);
        EXPECT_TRUE(Kamera::isTransition);
        // The passage only notes where to go and raises the flag. The swap itself is left to the
        // animation whose state is checked last.
        EXPECT_EQ(Kamera::NextRoom, next->ref());
        EXPECT_FALSE(say->active_self());
        frame();
        EXPECT_EQ(dayAnim->current_state(), c.state);
    }
}

// What a door stored for its own passage (an arrival spot, a facing code) must not steer a story
// passage: she arrives where the next room keeps her, facing as she did.
TEST_F(Staging, AStoryPassageLeavesTheLastDoorsArrivalSpotAndFacingBehind) {
    for (const char* name : {"RosaAwake", "SucherStart"}) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        make_character(0, 0, false, true);
        engine::Object* doorSpot = object("FromDoor", room, {2.5f, 0.5f, 0});
        engine::Object* first = room;
        engine::Object* next = scene.create_object("Next");
        next->set_tag("Space");
        // make_character() builds into the fixture's current room, so `room` points at the next
        // one while the arriving character is made and is put back afterwards.
        room = next;
        engine::Object* arriving = make_character(1, 0, true, false);
        arriving->set_name("Character");
        room = first;
        // Switched off so that the room change below has something to switch on.
        next->set_active(false);
        engine::Object* mover = object(name);
        object("SayPos", mover);
        frame();
        // Leftovers of an earlier door: a spot at {2.5, 0.5} and a facing code. Either would
        // change the arrival if it were still set at the room change.
        Kamera::NewChPosObj = doorSpot;
        Kamera::CustomPlayerRichtung = 3;
        // Facing up and right is set before the passage, so both flags being true at the end means
        // that her facing was carried over.
        Character::isUp = true;
        Character::isRight = true;
        if (std::string(name) == "RosaAwake") {
            auto* r = mover->add_component<RosaAwake>();
            r->NextRoomObj = next;
            r->Transitoin();
        } else {
            auto* s = mover->add_component<SucherStart>();
            s->NextRoomObj = next;
            s->Transitoin();
        }
        // Both leftovers are gone as soon as the passage has started, before the room change could
        // read them.
        EXPECT_FALSE(Kamera::NewChPosObj);
        EXPECT_EQ(Kamera::CustomPlayerRichtung, 0);
        // Run directly here, in place of the day's animation that would otherwise bring about the
        // swap.
        Kamera::RoomTransition();
        EXPECT_TRUE(next->active_self());
        EXPECT_FALSE(first->active_self());
        // The expected place is the lattice point at which make_character() put her in the next
        // room.
        EXPECT_EQ(arriving->local_position().xy(), lattice(1, 0)) << "not at the door's spot";
        EXPECT_TRUE(Character::isUp);
        EXPECT_TRUE(Character::isRight) << "a door's facing code 3 would have turned her left";
    }
}

}  // namespace
