// What the main menu needs of its content: a play button that wakes the loader, and a loader that
// waits for it instead of starting the game behind the menu.
#include <string>

#include "check/requirements.h"
#include "check/rule_registry.h"
#include "engine/core/object.h"
#include "engine/services/device.h"
#include "menus/ButtonEvent.h"
#include "menus/GameContinueButton.h"
#include "menus/GroupButton.h"
#include "menus/MainMenu.h"
#include "story/Aktivator.h"
#include "story/Loader.h"

namespace check {

namespace {

[[maybe_unused]] const bool required = add_requirements(
    "menus", {
                 // "isInfo" on the menu's state machine shows its information panel.
                 {.behaviour = "MainMenu", .components = {"Animator"}},
             });

// Whether one of the object's Aktivators activates a Loader's object.
bool wakes_loader(const engine::Object& o) {
    for (const Aktivator* a : o.get_components<Aktivator>()) {
        for (const engine::ObjectRef& target : a->DeaktivatedObjs) {
            if (target && target->get_component<Loader>()) return true;
        }
    }
    return false;
}

bool has_play_button(const engine::Object& o) {
    if (const auto* b = o.get_component<ButtonEvent>(); b && b->ButtonIndex == 1 && wakes_loader(o)) return true;
    for (const engine::Object* child : o.children()) {
        if (has_play_button(*child)) return true;
    }
    return false;
}

[[maybe_unused]] const bool menu_rule = add_rule("main menu", [](const CheckInput& in, Findings& out) {
    bool menu = false;
    in.for_each_object([&](const engine::Object& o, const std::string& file) {
        if (!o.get_component<MainMenu>()) return;
        menu = true;
        if (!has_play_button(o))
            out.push_back({file, o.path(),
                           "MainMenu needs a play button below it: a ButtonEvent of index 1 whose Aktivator "
                           "activates the Loader's object"});
    });
    if (!menu) return;
    in.for_each_object([&](const engine::Object& o, const std::string& file) {
        if (o.get_component<Loader>() && o.active_self() && !o.parent())
            out.push_back({file, o.path(),
                           "the Loader's object starts active beside a MainMenu: the game would start behind the "
                           "menu (set \"active\": false; play wakes it)"});
    });
});

// A link button whose address cannot open would do nothing the player sees.
void check_address(const std::string& address, const std::string& cls, const engine::Object& o,
                   const std::string& file, Findings& out) {
    if (address.empty() || engine::Device::is_openable_url(address) || engine::Device::has_page(address)) return;
    const std::string why = engine::Device::is_page_address(address)
                                ? "names no page in the content folder"
                                : "is neither an http(s) address nor a page of the content folder";
    out.push_back({file, o.path(), cls + ": URL_adress \"" + address + "\" " + why});
}

[[maybe_unused]] const bool link_rule = add_rule("web links", [](const CheckInput& in, Findings& out) {
    in.for_each_object([&](const engine::Object& o, const std::string& file) {
        if (const auto* b = o.get_component<GroupButton>()) check_address(b->URL_adress, "GroupButton", o, file, out);
        if (const auto* b = o.get_component<GameContinueButton>())
            check_address(b->URL_adress, "GameContinueButton", o, file, out);
    });
});

}  // namespace

}  // namespace check
