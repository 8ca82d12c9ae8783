/*
 * Runs the defence round. StartProtect resets the count, wakes the four buttons and shuffles their
 * numbers; each right tap advances the shared NeededSumbol and calls CheckWin, which grants the
 * armour after the fourth. End then hides this panel and opens the attack panel of the focused
 * fighter. The count and the animator are static, so all panels share them and the last one
 * created owns anim.
 */
#include "fight/defence/ProtectPanel.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/text_label.h"
#include "fight/FightSystem.h"
#include "fight/Fighter.h"
#include "fight/defence/ProtectSumbol.h"

int ProtectPanel::NeededSumbol = 1;
engine::Ref<engine::Animator> ProtectPanel::anim;

void ProtectPanel::on_created() {
    engine::Object& self = object();
    // Kept in a static because AddaArmor is static and has no object of its own to ask for the
    // animator.
    anim = self.get_component<engine::Animator>() ? engine::Ref<engine::Animator>(self.ref()) : nullptr;
    rnd = engine::SeededRandom(engine::random::range(0, INT_MAX));
}

void ProtectPanel::StartProtect() {
    NeededSumbol = 1;
    for (int i = 1; i <= 4; ++i) {
        engine::Object* button = object().find_child("Sumbol_" + std::to_string(i));
        if (auto* s = button ? button->get_component<ProtectSumbol>() : nullptr) s->UpdateSymbolVisible(false);
    }
    UpdateButtons();
}

void ProtectPanel::UpdateButtons() {
    struct Keyed {
        int number;
        int key;
    };
    std::array<Keyed, 4> order{};
    for (int i = 0; i < 4; ++i) order[static_cast<std::size_t>(i)] = {i + 1, rnd.next()};
    // Sorting by random keys shuffles the numbers: keys 50, 10, 40, 20 for 1 to 4 label the
    // buttons 2, 4, 3, 1. Equal keys keep ascending order.
    std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (int i = 0; i < 4; ++i) {
        engine::Object* button = object().find_child("Sumbol_" + std::to_string(i + 1));
        if (engine::TextLabel* label = ProtectSumbol::Label(button)) {
            label->text = std::to_string(order[static_cast<std::size_t>(i)].number);
        }
    }
}

void ProtectPanel::Lose() {
    if (engine::Animator* a = object().get_component<engine::Animator>()) a->set_trigger("Lose");
}

void ProtectPanel::CheckWin() {
    // A right tap stores its number plus one, so the count reaches 5 only after button 4.
    if (NeededSumbol > 4) AddaArmor();
}

void ProtectPanel::AddaArmor() {
    FightSystem::AddArmor(3);
    if (engine::Animator* a = anim.get()) a->set_trigger("Win");
}

void ProtectPanel::End() {
    if (Fighter* focused = FightSystem::FocusedFighter.get()) {
        if (engine::Object* panel = focused->AttakPanel.get()) panel->set_active(true);
    }
    object().set_active(false);
}

void ProtectPanel::describe(engine::ClassBuilder<ProtectPanel>& c) {
    c.class_field("NeededSumbol", &ProtectPanel::NeededSumbol);
    c.class_field("anim", &ProtectPanel::anim);
    c.event("StartProtect", &ProtectPanel::StartProtect);
    c.event("Lose", &ProtectPanel::Lose);
    c.event("End", &ProtectPanel::End);
}
