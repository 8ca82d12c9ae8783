/*
 * Hides the panel through the parent's animator and then has pause_panel show the buttons again. A
 * press only forwards to Event, so a direct call of Event makes the click sound too.
 */
#include "menus/ClosePouseInfoPanelButton.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "menus/pause_panel.h"

void ClosePouseInfoPanelButton::on_press() {
    Event();
}

void ClosePouseInfoPanelButton::Event() {
    if (ClickButtonSoundObj) engine::instantiate(ClickButtonSoundObj);
    if (engine::Object* parent = object().parent()) {
        if (auto* a = parent->get_component<engine::Animator>()) a->set_bool("Visible", false);
    }
    // Only the first entry is used; the test keeps an empty list from being indexed.
    if (!EventObjs.empty()) pause_panel::show_buttons(EventObjs[0].get(), true);
}

void ClosePouseInfoPanelButton::describe(engine::ClassBuilder<ClosePouseInfoPanelButton>& c) {
    c.field("ClickButtonSoundObj", &ClosePouseInfoPanelButton::ClickButtonSoundObj);
    c.field("EventObjs", &ClosePouseInfoPanelButton::EventObjs);
}
