// Doors: keys into key holes one per tap, opening when every hole is filled, passing when open,
// remarks, and the big door.
#include <gtest/gtest.h>

#include "character/character_scene.h"
#include "dialogue/Brancher.h"
#include "dialogue/Talker.h"
#include "engine/animation/animation_library.h"
#include "items/Inventar.h"
#include "items/InventarButton.h"
#include "rooms/KeyHole.h"
#include "menus/PouseButton.h"
#include "rooms/BigDoor.h"
#include "rooms/Door.h"
#include "rooms/Kamera.h"

namespace {

// Sets up a character beside a door, an inventory of three slots and a camera that takes the room
// change. A tap is Door::Event(): on a closed door it moves one carried key into a hole, on an
// open one it hands the next room to Kamera. Opening lies between the two: CheckFillKeyHole()
// opens the door once each hole is filled, and EndOpen() gives control back. Slots, Kamera's
// fields and Character::isActive are static, so all objects in a test share them.
class Doors : public character_test::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        auto& lib = engine::animation_library();
        // The camera, doors, key holes, day and buttons all use this one controller, so it
        // declares the parameters of all of them. Opened, Filled and Covered can each be reached
        // by one trigger, so the current state tells which trigger was taken.
        lib.add_controller("door_test", engine::Json::parse(R"({
              "parameters": [{"name": "StartOpen", "type": "trigger"}, {"name": "Open", "type": "bool"},
                             {"name": "Add", "type": "trigger"}, {"name": "RoomTransition", "type": "trigger"},
                             {"name": "White", "type": "bool"}, {"name": "Sleep", "type": "bool"},
                             {"name": "Shake", "type": "trigger"}, {"name": "GoToBigDoor", "type": "trigger"}],
              "states": [{"name": "Idle", "clip": "idle"}, {"name": "Opened", "clip": "idle"},
                         {"name": "Filled", "clip": "idle"}, {"name": "Covered", "clip": "idle"}],
              "transitions": [{"from": "any_state", "to": "Opened", "conditions": [["StartOpen"]]},
                              {"from": "any_state", "to": "Filled", "conditions": [["Add"]]},
                              {"from": "any_state", "to": "Covered", "conditions": [["RoomTransition"]]}]
            })"),
                           "door_test");
        lib.link();
        for (const char* k : {"key_a", "key_b", "key_c"}) {
            engine::Sprite s;
            s.name = std::string("items:") + k;
            engine::assets().add_sprite(s);
        }
        // Created inactive so that the Animator is in place beside Kamera when the object is
        // switched on.
        camera = scene.create_object("Camera", nullptr, false);
        camera->add_component<engine::Animator>()->controller = "door_test";
        camera->add_component<Kamera>();
        camera->set_active(true);
        for (int i = 0; i < 3; ++i) {
            engine::Object* slot = scene.create_object("Slot" + std::to_string(i));
            Inventar::Slots.push_back(slot->add_component<engine::SpriteRenderer>());
        }
        // Drops the nine slots that were in the list before the loop, leaving the three made here
        // at indexes 0 to 2. The list must hold at least nine entries at this point, or the erased
        // range would run past its end.
        Inventar::Slots.erase(Inventar::Slots.begin(), Inventar::Slots.begin() + 9);
        // The character stands in the middle of a floor of three by three tiles, so the door at
        // (2, 1) is on a neighbouring tile.
        floor({"###", "###", "###"});
        make_character(1, 1);
        hall = scene.create_object("Hall", nullptr, false);
    }
    static const engine::Sprite* item(const char* k) { return engine::assets().sprite(std::string("items:") + k); }

    // A door on the tile next to the character, with a key hole per needed key.
    Door* door(const std::vector<const char*>& needs, bool open = false) {
        engine::Object* d = scene.create_object("Door", tile_at(2, 1), false);
        d->set_tag("Door");
        auto* behaviour = d->add_component<Door>();
        behaviour->isOpen = open;
        behaviour->NextRoom = hall;
        behaviour->CustomPlayerRichtung = 2;
        behaviour->isWhiteTransition = true;
        d->add_component<engine::Animator>()->controller = "door_test";
        // The variable moves down one level with each call and ends at KeyHoles, the path that
        // hole() looks up. The group is made even when no keys are needed, so a door can have a
        // group with nothing in it.
        engine::Object* holes = scene.create_object("FrameSprite", d);
        holes = scene.create_object("DoorSprite", holes);
        holes = scene.create_object("KeyHoles", holes);
        for (std::size_t i = 0; i < needs.size(); ++i) {
            engine::Object* h = scene.create_object("Hole" + std::to_string(i), holes, false);
            // The needed key is set while the hole is still inactive; the hole is switched on when
            // it also has its animator.
            h->add_component<KeyHole>()->NeededKey = item(needs[i]);
            h->add_component<engine::Animator>()->controller = "door_test";
            h->set_active(true);
        }
        d->set_active(true);
        frame();
        return behaviour;
    }
    static KeyHole* hole(Door* d, int i) {
        return d->object().find_child("FrameSprite/DoorSprite/KeyHoles/Hole" + std::to_string(i))->get_component<KeyHole>();
    }
    // One entry per slot in slot order, with null for an empty slot, so a test can see where a key
    // was taken from as well as which one.
    static std::vector<const engine::Sprite*> carried() {
        std::vector<const engine::Sprite*> out;
        for (auto& s : Inventar::Slots) out.push_back(s->sprite);
        return out;
    }
    engine::Object* camera = nullptr;
    engine::Object* hall = nullptr;
};

TEST_F(Doors, ATapNextToAClosedDoorFillsAtMostOneKeyHoleInTreeOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> carried;
        std::vector<const char*> needs;
        std::vector<bool> filledAfterOneTap;
    };
    // In the second case key_b lies in the first slot, yet hole 0 is filled with key_a: the order
    // of the holes decides, not that of the slots. The last case passes over hole 0, whose key is
    // missing, and fills hole 1.
    const std::vector<Case> cases = {
        {"empty inventory", {}, {"key_a"}, {false}},
        {"both keys carried", {"key_b", "key_a"}, {"key_a", "key_b"}, {true, false}},
        {"a key that fits none", {"key_c"}, {"key_a", "key_b"}, {false, false}},
        {"the second hole's key only", {"key_b"}, {"key_a", "key_b"}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is taken down and set up again by hand to give each case an empty inventory
        // and a new scene. The calls stay paired, because the framework's own TearDown ends the
        // last SetUp.
        TearDown();
        SetUp();
        for (const char* k : c.carried) Inventar::Add(item(k));
        Door* d = door(c.needs);
        d->Event();
        for (std::size_t i = 0; i < c.needs.size(); ++i) EXPECT_EQ(hole(d, static_cast<int>(i))->isAdded, c.filledAfterOneTap[i]);
        EXPECT_FALSE(d->isOpen);
        EXPECT_FALSE(Kamera::NextRoom);
    }
}

TEST_F(Doors, FilledKeyHolesOpenTheDoorAndTheNextTapPassesThrough) {
    Inventar::Add(item("key_a"));
    Inventar::Add(item("key_b"));
    Door* d = door({"key_a", "key_b"});
    d->Event();
    // The slot of key_a becomes empty and key_b keeps its place at index 1: the inventory does not
    // close up after a key is used.
    EXPECT_EQ(carried(), (std::vector<const engine::Sprite*>{nullptr, item("key_b"), nullptr}));
    // Putting in a key does not open the door by itself. This call checks all holes of the door,
    // so with hole 1 still empty nothing happens.
    hole(d, 0)->CheckFillKeyHole();
    EXPECT_FALSE(d->isOpen) << "one hole is still empty";
    d->Event();
    EXPECT_FALSE(Inventar::IsNoEmpty());
    hole(d, 1)->CheckFillKeyHole();
    EXPECT_TRUE(d->isOpen);
    EXPECT_TRUE(d->anim->get_bool("Open"));
    EXPECT_FALSE(Character::isActive) << "no tap is taken while the door swings open";
    // isOpen is already true here, but the character is held until EndOpen(), so the tap must not
    // start the passage.
    d->Event();
    EXPECT_FALSE(Kamera::NextRoom);
    d->EndOpen();
    EXPECT_TRUE(Character::isActive);

    d->Event();
    EXPECT_EQ(Kamera::NextRoom, hall->ref());
    EXPECT_EQ(Kamera::CustomPlayerRichtung, 2);
    EXPECT_TRUE(Kamera::anim->get_bool("White"));
    // The transition trigger is taken by the animator in the next frame; before that the camera
    // would not yet be in "Covered".
    frame();
    EXPECT_EQ(Kamera::anim->current_state(), "Covered");
}

TEST_F(Doors, KeyHolesOpenNothingWhileTheCharacterIsInAThoughtSpace) {
    Inventar::Add(item("key_a"));
    Door* d = door({"key_a"});
    d->Event();
    // The tag is set after the key went in, so the single hole is filled and the tag alone keeps
    // the door shut.
    room->set_tag("CogiSpace");
    hole(d, 0)->CheckFillKeyHole();
    EXPECT_FALSE(d->isOpen);
}

TEST_F(Doors, ADoorCreatedOpenShowsOpenAndPassesAtTheFirstTap) {
    Door* d = door({}, true);
    // Gives the animator one more frame to take the StartOpen trigger before its state is read.
    frame();
    EXPECT_EQ(d->anim->current_state(), "Opened");
    EXPECT_TRUE(d->CheckFillAllKeyHole()) << "a group without key holes counts as filled";
    d->Event();
    EXPECT_EQ(Kamera::NextRoom, hall->ref());
}

TEST_F(Doors, ARemarkStopsTheDoorUnlessItsBranchIsIgnore) {
    for (const char* branch : {"Locked", "Ignore"}) {
        SCOPED_TRACE(branch);
        TearDown();
        SetUp();
        // The door is open and needs no key, so the branch name of the Talker is the one thing
        // that differs between a tap that passes and one that does not.
        Door* d = door({}, true);
        d->object().add_component<Talker>()->BranchName = branch;
        d->Event();
        EXPECT_EQ(static_cast<bool>(Kamera::NextRoom), std::string(branch) == "Ignore");
    }
}

TEST_F(Doors, TapsAreIgnoredWhileTheCharacterIsHeld) {
    // Created open, so the tap would pass if the character were not held.
    Door* d = door({}, true);
    Character::isActive = false;
    d->Event();
    EXPECT_FALSE(Kamera::NextRoom);
}

TEST_F(Doors, TheBigDoorTakesItsKeyUncheckedThenLeadsThroughTheDaysOwnPassage) {
    engine::Object* day = scene.create_object("Day_3", nullptr, false);
    day->add_component<engine::Animator>()->controller = "door_test";
    day->set_active(true);
    engine::Object* buttons = scene.create_object("Buttons", nullptr, false);
    buttons->add_component<engine::Animator>()->controller = "door_test";
    buttons->set_active(true);
    // Both static animators point to the same object, so the "Sleep" flag read through PouseButton
    // is seen whichever of the two was used to set it.
    PouseButton::anim = engine::Ref<engine::Animator>(buttons->ref());
    InventarButton::anim = PouseButton::anim;
    Inventar::Add(item("key_c"));
    engine::Object* o = scene.create_object("BigDoor", tile_at(2, 1), false);
    auto* big = o->add_component<BigDoor>();
    big->DayObl = day;
    // The door asks for key_a while the inventory holds key_c. It must open all the same and leave
    // key_c in its slot.
    big->NeededKey = item("key_a");
    big->NextRoom = hall;
    big->CustomPlayerRichtung = 4;
    engine::Object* guard = scene.create_object("Guard");
    auto* talker = guard->add_component<Talker>();
    auto* brancher = o->add_component<Brancher>();
    brancher->NewBranchName = "DoorOpen";
    brancher->RebranchObjs = {guard->ref()};
    o->set_active(true);

    big->Event();
    EXPECT_TRUE(big->isOpen) << "the story hands the key over whether it is carried or not";
    EXPECT_EQ(talker->BranchName, "DoorOpen") << "opening switches the branches of the door's Brancher";
    EXPECT_EQ(carried()[0], item("key_c"));
    EXPECT_FALSE(Character::isActive);
    EXPECT_TRUE(PouseButton::anim->get_bool("Sleep"));
    EXPECT_FALSE(Kamera::isTransition);

    // A fresh value makes a second switch visible: if passing ran the Brancher again, the name
    // would go back to "DoorOpen".
    talker->BranchName = "Later";
    // The first Event() opened the door without starting a transition; this one passes through. No
    // EndOpen() comes between them and the character is still held, so the big door, unlike Door,
    // does not wait for control to return.
    big->Event();
    EXPECT_EQ(talker->BranchName, "Later") << "passing an open door switches nothing";
    EXPECT_TRUE(Kamera::isTransition);
    EXPECT_EQ(Kamera::NextRoom, hall->ref());
    EXPECT_EQ(Kamera::CustomPlayerRichtung, 4);
}

}  // namespace
