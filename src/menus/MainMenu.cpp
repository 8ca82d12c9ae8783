/*
 * Picks the language when the menu is created and serves the back button: Open finds an active
 * menu, and Back closes its information panel or reports that none was open.
 */
#include "menus/MainMenu.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "localisation/LangSystem.h"
#include "menus/ButtonEvent.h"
#include "menus/CloseInfoButton.h"

void MainMenu::on_created() {
    LangSystem::UpdateLanguage();
}

bool MainMenu::Back() {
    auto* a = object().get_component<engine::Animator>();
    // An animator without "isInfo" counts as a closed panel, so Back returns false.
    if (!a || !a->find_parameter("isInfo") || !a->get_bool("isInfo")) {
        engine::log::info("Main menu: back quits the game");
        return false;
    }
    // Prefer the panel's own close button, so back runs the same handler as a press on it.
    for (CloseInfoButton* close : object().scene().find_all_components<CloseInfoButton>()) {
        if (close->object().is_descendant_of(&object()) && close->object().active_in_hierarchy()) {
            close->on_press();
            return true;
        }
    }
    // No active close button under this menu: lower the flag directly.
    a->set_bool("isInfo", false);
    return true;
}

MainMenu* MainMenu::Open() {
    if (!engine::scene_or_null()) return nullptr;
    for (MainMenu* menu : engine::scene().find_all_components<MainMenu>()) {
        if (menu->object().active_in_hierarchy()) return menu;
    }
    return nullptr;
}

engine::Object* MainMenu::PlayControl() {
    for (ButtonEvent* button : object().scene().find_all_components<ButtonEvent>()) {
        // Index 1 marks the play button.
        if (button->ButtonIndex == 1 && button->object().is_descendant_of(&object()) &&
            button->object().active_in_hierarchy())
            return &button->object();
    }
    return nullptr;
}

void MainMenu::describe(engine::ClassBuilder<MainMenu>&) {}
