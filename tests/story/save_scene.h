#pragma once
// The least a save needs: a day, its room and the active character, with the counter `n` written
// into every key a save holds, so a store that mixes two saves shows it.
#include <string>

#include "app/game_classes.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/reflect/registry.h"
#include "world/Character.h"

namespace story_test {

struct SaveScene {
    SaveScene() {
        mindrooms::register_game_classes();
        engine::registry().reset_class_fields();
        engine::set_scene(&scene);
        engine::Object* day = scene.create_object("Day_1");
        day->set_tag("Day");
        room = scene.create_object("Room_0", day);
        room->set_tag("Space");
        character = scene.create_object("Character", room, false);
        character->add_component<Character>();
        character->set_active(true);  // its creation makes it the active character
    }
    ~SaveScene() {
        scene.clear();
        engine::set_scene(nullptr);
    }
    void become(int n) {
        Character::HP = n;
        Character::isUp = n % 2 == 1;
        Character::isRight = n % 3 == 0;
        room->set_name("Room_" + std::to_string(n));
        character->set_position({static_cast<float>(n), static_cast<float>(-n), 0});
    }
    engine::Scene scene;
    engine::Object* room = nullptr;
    engine::Object* character = nullptr;
};

}  // namespace story_test
