/*
 * Judges each tap on a number button against the count shared through ProtectPanel. A tap first
 * dims the button, then reads its label: the expected number moves the count on and lets the panel
 * check for a win, while anything else sets "Lose" on the parent's animator. The label text is the
 * only place where a button's number is held.
 */
#include "fight/defence/ProtectSumbol.h"

#include <optional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/areas/box_area.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_label.h"
#include "fight/defence/ProtectPanel.h"
#include "fight/whole_number.h"

// Each step down the tree may come up empty, so a missing button, child or label yields null,
// which callers must check.
engine::TextLabel* ProtectSumbol::Label(const engine::Object* button) {
    engine::Object* first = button ? button->child(0) : nullptr;
    engine::Object* labelObject = first ? first->child(0) : nullptr;
    return labelObject ? labelObject->get_component<engine::TextLabel>() : nullptr;
}

void ProtectSumbol::UpdateSymbolVisible(bool down) {
    engine::Object& self = object();
    if (auto* r = self.get_component<engine::SpriteRenderer>()) r->sprite = down ? DownButtonSprite : ButtonSprite;
    // The touch area goes off together with the dimmed look, so a used button stays out of play
    // until StartProtect calls this with false.
    if (auto* area = self.get_component<engine::BoxArea>()) area->set_enabled(!down);
    if (engine::TextLabel* label = Label(&self)) label->color = down ? SleepColor : ActiveColor;
}

void ProtectSumbol::on_press() {
    if (engine::Object* click = ClickObj.get()) engine::instantiate(click);
    UpdateSymbolVisible(true);
    engine::Object* panel = object().parent();
    auto* panelAnim = panel ? panel->get_component<engine::Animator>() : nullptr;
    engine::TextLabel* label = Label(&object());
    const std::optional<int> number = label ? fight::whole_number(label->text) : std::nullopt;
    if (!number) {
        // Counted as a wrong tap, so the defence still ends.
        engine::log::warning("ProtectSumbol on \"" + object().path() + "\": the label reads \"" +
                             (label ? label->text : std::string()) + "\", not a whole number; the defence is lost");
    }
    if (!number || *number != ProtectPanel::NeededSumbol) {
        if (panelAnim) panelAnim->set_trigger("Lose");
        return;
    }
    // The count must move before the check: after button 4 it becomes 5, which is what CheckWin
    // looks for.
    ProtectPanel::NeededSumbol = *number + 1;
    ProtectPanel::CheckWin();
}

void ProtectSumbol::describe(engine::ClassBuilder<ProtectSumbol>& c) {
    c.field("SleepColor", &ProtectSumbol::SleepColor);
    c.field("ActiveColor", &ProtectSumbol::ActiveColor);
    c.field("DownButtonSprite", &ProtectSumbol::DownButtonSprite);
    c.field("ButtonSprite", &ProtectSumbol::ButtonSprite);
    c.field("ClickObj", &ProtectSumbol::ClickObj);
}
