#pragma once
// The character scene with the demo game's content loaded in place of the room built in code.
#include <memory>

#include "character/character_scene.h"
#include "engine/content/content.h"
#include "menus/MainMenu.h"

namespace character_test {

// The demo game's first room, loaded from content/ and run until the player has control.
class DemoRoomScene : public CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        scene.clear();
        content_ = std::make_unique<engine::Content>(
            engine::Content::load(MINDROOMS_CONTENT_DIR, nullptr, nullptr, &scene));
        content_->build_scene(scene);
        // Play on the main menu; the loader fades into the first day and Vera gets out of bed before
        // she can be played.
        frame();
        if (MainMenu* menu = MainMenu::Open()) {
            if (engine::Object* play = menu->PlayControl()) tap(play->position().xy());
        }
        for (int i = 0; i < 200 && !Character::isActive; ++i) frame();
        frame();
    }
    std::unique_ptr<engine::Content> content_;
};

}  // namespace character_test
