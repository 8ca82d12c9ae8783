/*
 * Builds a scene in which passages between rooms can be run to their end. SetUp registers the
 * circle's clips and controller, then makes the camera, the circle template, both rooms and last
 * the portals, which need the rooms and the circle to point to. A test calls StartCogiTran on a
 * portal, checks the state in between, and calls finish_passage to run frames until the circle's
 * clip has ended it. Saves are counted from the captured log, which SetUp clears as its last step.
 */
#pragma once
// Two rooms built in code for the portal tests: an ordinary hall with its character, a thought space
// with its own map, floor and copy of the character, a portal in each leading to the other, the
// camera with its backdrop "Fon", and a circle template whose short clip ends the passage.
#include <gtest/gtest.h>

#include "character/character_scene.h"
#include "engine/core/log.h"
#include "engine/draw/camera.h"
#include "rooms/CogiTranCircle.h"
#include "rooms/Kamera.h"
#include "rooms/Portal.h"
#include "rooms/PortalNoFlower.h"
#include "rooms/Space.h"

namespace rooms_test {

using character_test::lattice;

class PortalScene : public character_test::CharacterScene {
protected:
    static constexpr engine::Color kHallColour{0.8f, 0.6f, 0.4f, 1};
    static constexpr engine::Color kThoughtColour{0.3f, 0.2f, 0.5f, 1};

    void SetUp() override {
        CharacterScene::SetUp();
        auto& lib = engine::animation_library();
        lib.add_clip("circle_wait", engine::Json::parse(R"({"length": 1.0})"), "circle_wait");
        // The event at 0.1 is what ends a passage: it calls a_Destroy on the circle. Without it
        // isTransition would stay set and finish_passage would run out of frames.
        lib.add_clip("circle_run",
                     engine::Json::parse(R"({"length": 0.1, "wrap": "once",
                                             "events": [{"time": 0.1, "call": "a_Destroy"}]})"),
                     "circle_run");
        // Wait passes to Run on IsInit alone; Increase drives no transition here and is there for
        // the tests to read back.
        lib.add_controller("circle", engine::Json::parse(R"({
              "parameters": [{"name": "Increase", "type": "bool"}, {"name": "IsInit", "type": "trigger"}],
              "states": [{"name": "Wait", "clip": "circle_wait"}, {"name": "Run", "clip": "circle_run"}],
              "transitions": [{"from": "Wait", "to": "Run", "conditions": [["IsInit"]]}]})"),
                           "circle");
        lib.link();

        camera = scene.create_object("Camera", nullptr, false);
        camera->add_component<engine::Camera>()->background = {0.1f, 0.1f, 0.1f, 1};
        camera->add_component<Kamera>();
        fon = scene.create_object("Fon", camera, false);
        camera->set_active(true);

        circle = scene.create_template_object("Circle");
        circle->set_tag("CogiTranCircle");
        circle->add_component<CogiTranCircle>();
        circle->add_component<engine::Animator>()->controller = "circle";
        engine::Object* fill = scene.create_template_object("CircleFon", circle);
        fill->add_component<engine::SpriteRenderer>()->color = {1, 1, 1, 1};

        hall = room;
        // A save stores this name as SavedRoomName, which the tests compare.
        hall->set_name("Hall");
        hall->add_component<Space>()->FonColor = kHallColour;
        floor({"###", "###", "###"});
        hallCharacter = make_character(1, 1);

        thought = add_room("Thought", "CogiSpace", kThoughtColour);
        hallPortal = add_portal(hall, 2, 2, thought);
        thoughtPortal = add_portal(thought, 2, 2, hall);
        engine::log::clear_capture();
    }

    // An inactive room with its map, a 3 x 3 floor and its own copy of the character.
    engine::Object* add_room(const char* name, const char* tag, engine::Color colour) {
        engine::Object* r = scene.create_object(name, nullptr, false);
        r->set_tag(tag);
        r->add_component<Space>()->FonColor = colour;
        engine::Object* mapObject = scene.create_object("Map", r);
        mapObject->set_tag("Map");
        mapObject->add_component<Map>();
        // tile and make_character work on the member room, so it names the new room while they run
        // and is put back before returning.
        engine::Object* before = room;
        room = r;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) tile(column, row);
        make_character(0, 0)->set_name("Character");
        room = before;
        return r;
    }

    engine::Object* add_portal(engine::Object* in, int column, int row, engine::Object* to) {
        // Inactive until its target and circle are set, so that it is not enabled half filled.
        engine::Object* p = scene.create_object("Portal", in, false);
        p->set_tag("Portal");
        p->set_local_position(lattice(column, row));
        auto* portal = p->add_component<Portal>();
        portal->NewSpaceObj = to;
        portal->CogiTranObj = circle;
        p->set_active(true);
        return p;
    }

    static Portal& portal_of(engine::Object* o) { return *o->get_component<Portal>(); }

    static int saves() {
        int n = 0;
        // Each captured line adds 0 or 1, so clear_capture starts the count anew.
        for (const auto& line : engine::log::captured()) n += line.text.find("Game Saved!") != std::string::npos;
        return n;
    }

    // Frames until the circle has ended the passage (at most a second).
    void finish_passage() {
        // The bound keeps a passage that does not end from hanging the test. A failed ASSERT
        // returns from this helper but not from the test that called it.
        for (int i = 0; i < 20 && Portal::isTransition; ++i) frame();
        ASSERT_FALSE(Portal::isTransition) << "the circle's clip ends the passage";
        frame();
    }

    engine::Object* camera = nullptr;
    engine::Object* fon = nullptr;
    engine::Object* circle = nullptr;
    engine::Object* hall = nullptr;
    engine::Object* hallCharacter = nullptr;
    engine::Object* thought = nullptr;
    engine::Object* hallPortal = nullptr;
    engine::Object* thoughtPortal = nullptr;
};

}  // namespace rooms_test
