#pragma once
// A scene for the puzzle tests: the character's room of the character tests, a controller that
// knows every parameter the puzzles set, and objects made inactive until their parts are added.
#include <string>

#include "character/character_scene.h"
#include "engine/core/log.h"

namespace puzzle_test {

class PuzzleScene : public character_test::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        auto& lib = engine::animation_library();
        lib.add_controller("puzzle_test", engine::Json::parse(R"({
              "parameters": [{"name": "Look", "type": "bool"}, {"name": "Open", "type": "bool"},
                             {"name": "Win", "type": "trigger"}, {"name": "Lose", "type": "trigger"},
                             {"name": "Finish", "type": "trigger"}, {"name": "Disappearance", "type": "trigger"},
                             {"name": "Add", "type": "trigger"}],
              "states": [{"name": "Idle", "clip": "idle"}]})"),
                           "puzzle_test");
        lib.add_controller("door_test", engine::Json::parse(R"({
              "parameters": [{"name": "Open", "type": "trigger"}],
              "states": [{"name": "Idle", "clip": "idle"}]})"),
                           "door_test");
        lib.link();
        engine::log::clear_capture();
    }

    engine::Object* make(const std::string& name, engine::Object* parent) {
        engine::Object* o = scene.create_object(name, parent ? parent : room, false);
        return o;
    }
    static engine::Animator* animated(engine::Object* o) {
        auto* a = o->add_component<engine::Animator>();
        a->controller = "puzzle_test";
        return a;
    }
    // A template whose copies say they were made.
    engine::Object* sound(const std::string& name) { return scene.create_template_object(name); }
    int copies(const std::string& name) const {
        int n = 0;
        scene.for_each_object([&](engine::Object& o) { n += o.name() == name + "(Clone)"; }, false);
        return n;
    }
    static bool logged(const std::string& text) { return engine::log::find(text); }
    // A trigger fired since the last frame still waits in the machine.
    static bool fired(engine::Animator* a, const char* trigger) {
        auto p = a->find_parameter(trigger);
        return p && p->b;
    }
};

}  // namespace puzzle_test
