/*
 * Shows the player's hit points as a row of hearts. Init() records the row in Obj, and ShowLost()
 * sets the hearts from Character::HP when the row is enabled or the value changes. Damage() is
 * called through the world links and adds the break animation for one hit.
 */
#include "fight/HerzPanel.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/Character.h"
#include "world/world_links.h"

engine::ObjectRef HerzPanel::Obj;

void HerzPanel::Init() {
    Obj = object_ref();
    ShowLost();
}

void HerzPanel::on_enabled() {
    if (Obj == object_ref()) ShowLost();
}

void HerzPanel::on_frame() {
    // shown_ holds the value last drawn, so the hearts are set again only after a change.
    if (Obj == object_ref() && shown_ != Character::HP) ShowLost();
}

void HerzPanel::ShowLost() {
    shown_ = Character::HP;
    const engine::Object& row = object();
    for (std::size_t i = 0; i < row.child_count(); ++i) {
        auto* a = row.child(i)->get_component<engine::Animator>();
        // With 7 hit points, hearts 0 to 6 stay whole and those from index 7 on are lost.
        if (a && a->find_parameter("Lost")) a->set_bool("Lost", static_cast<int>(i) >= Character::HP);
    }
}

void HerzPanel::Damage() {
    engine::Object* row = Obj.get();
    // A negative value would become a huge index in the cast below.
    if (!row || Character::HP < 0) return;
    // One heart for each hit, the one with the index of the hit points left.
    engine::Object* heart = row->child(static_cast<std::size_t>(Character::HP));
    auto* a = heart ? heart->get_component<engine::Animator>() : nullptr;
    if (!a) return;
    a->set_trigger("Damage");
    // The marked heart stays broken until the row is shown anew.
    if (a->find_parameter("Lost")) a->set_bool("Lost", true);
}

void HerzPanel::describe(engine::ClassBuilder<HerzPanel>& c) {
    c.class_field("Obj", &HerzPanel::Obj);
    world_links().damaged.push_back(&HerzPanel::Damage);
}
