/*
 * Resolves one back press to one step, trying the most deeply nested view first. A main menu takes
 * it before anything else; otherwise an unpaused day gets paused, and a paused one closes its
 * question, information panel or pause panel.
 */
#include "menus/back_button.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "menus/ClosePouseInfoPanelButton.h"
#include "menus/MainMenu.h"
#include "menus/PouseButton.h"
#include "menus/PouseExit.h"
#include "menus/QwestionL.h"
#include "menus/QwestionPanel.h"

namespace menus {

namespace {

// A missing object, animator or parameter counts as not shown.
bool shown(engine::Object* o, const char* parameter) {
    auto* a = o ? o->get_component<engine::Animator>() : nullptr;
    return a && a->find_parameter(parameter) && a->get_bool(parameter);
}

}  // namespace

bool back_button() {
    // On the main menu back closes its information panel, or quits.
    if (MainMenu* menu = MainMenu::Open()) return menu->Back();
    engine::Object* pause = PouseButton::Obj.get();
    if (!pause || !pause->active_in_hierarchy() || !engine::find_with_tag("Day")) return false;
    auto* button = pause->get_component<PouseButton>();
    // A pause button without its panel has nothing to show: back quits as it would without one.
    if (!button || !pause->find_child("Canvas")) return false;
    if (!PouseButton::paused()) {
        button->Event();
        return true;
    }
    for (QwestionL* no : pause->scene().find_all_components<QwestionL>()) {
        // The parent's "Visible" decides, so answers of a hidden question are passed over.
        if (no->object().is_descendant_of(pause) && shown(no->object().parent(), "Visible")) {
            no->Event();
            return true;
        }
    }
    for (ClosePouseInfoPanelButton* close : pause->scene().find_all_components<ClosePouseInfoPanelButton>()) {
        if (close->object().is_descendant_of(pause) && shown(close->object().parent(), "Visible")) {
            close->Event();
            return true;
        }
    }
    // Reached only when neither inner panel is showing.
    for (PouseExit* exit : pause->scene().find_all_components<PouseExit>()) {
        if (exit->object().is_descendant_of(pause)) {
            exit->on_press();
            return true;
        }
    }
    // Paused but with nothing to close: still report the press as used, so the caller does not
    // quit.
    return true;
}

}  // namespace menus
