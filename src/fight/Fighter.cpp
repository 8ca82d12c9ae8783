/*
 * Holds one enemy's state through a fight. FightSystem calls Init() at the start, and PlayerAttak
 * passes hits to Damage(), which either plays a hit or calls Die(). Die() moves the shared focus
 * to a living enemy or, with none left, hides the marker and removes the theme. The enemy stays in
 * FightSystem::Fighters until its FightExit event takes it out, and the last one to leave triggers
 * the end of the fight.
 */
#include "fight/Fighter.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "fight/FightSystem.h"
#include "fight/hp_line.h"

void Fighter::Init() {
    engine::Object& self = object();
    anim = self.get_component<engine::Animator>() ? engine::Ref<engine::Animator>(self.ref()) : nullptr;
    HPLine = self.find_child("FighterHP");
    isLife = true;
    HP = MaxHP;
    AttakPanel = self.find_child("FighterAttakPanel");
}

void Fighter::Damage(int Level) {
    // A beaten enemy takes no more hits while its death plays.
    if (!isLife) return;
    int factor = 0;
    const char* trigger = nullptr;
    switch (Level) {
        case 1: factor = 1; trigger = "Damage_1"; break;
        case 2: factor = 2; trigger = "Damage_2"; break;
        case 3: factor = 5; trigger = "Damage_3"; break;
        default: return;
    }
    const FightSystem* fight = FightSystem::ActiveFightSystem.get();
    // Levels 1, 2 and 3 cost 1, 2 and 5 times PlayerForce: with a force of 2, a level 3 hit takes
    // 10.
    HP -= (fight ? fight->PlayerForce : 1) * factor;
    // MinHP is the point of defeat, so with MinHP 3 the enemy falls on reaching 3, not 0.
    if (HP <= MinHP) {
        Die();
        return;
    }
    if (engine::Animator* a = anim.get()) a->set_trigger(trigger);
    UpdateHPLine();
}

void Fighter::UpdateHPLine() {
    engine::Object* line = HPLine.get();
    if (!line) return;
    if (HP <= 0) {
        // At 0 the line is removed, not scaled down to nothing; later calls find no line and
        // return.
        engine::destroy(line);
        return;
    }
    if (auto* a = line->get_component<engine::Animator>()) a->set_trigger("Damage");
    fight::scale_hp_line(line, HP, MaxHP);
}

void Fighter::Die() {
    if (HP < 0) HP = 0;
    if (engine::Animator* a = anim.get()) a->set_trigger("EndDamage");
    UpdateHPLine();

    auto& list = FightSystem::Fighters;
    const auto self = std::find(list.begin(), list.end(), engine::Ref<Fighter>(this));
    // Leaves this enemy out by pointer, because its isLife is still true until the end of Die().
    const auto alive = [this](const engine::Ref<Fighter>& f) { return f.get() && f.get() != this && f->isLife; };
    // Enemies whose death is still playing stay in the list; the last living one ends the fight's music.
    if (std::none_of(list.begin(), list.end(), alive)) {
        if (engine::Object* focus = FightSystem::FightFocus.get()) focus->set_active(false);
        if (FightSystem* fight = FightSystem::ActiveFightSystem.get()) {
            if (engine::Object* theme = fight->object().find_child("FightTheme")) engine::destroy(theme);
        }
    } else if (self != list.end()) {
        const auto index = static_cast<std::size_t>(self - list.begin());
        // Another enemy lives in this branch, so the list has at least two entries and index 1
        // exists. In a list of three, index 0 hands over to 1, 1 to 2 and 2 back to 1; in a list
        // of two they swap.
        std::size_t next;
        if (index == 0) {
            next = 1;
        } else if (list.size() < 3) {
            next = index - 1;
        } else {
            // The last of three or more has no one after it: the focus goes back to the one before.
            next = index + 1 < list.size() ? index + 1 : index - 1;
        }
        // Never aim at an enemy that is already beaten: the first living one takes the focus instead.
        if (!alive(list[next])) next = static_cast<std::size_t>(std::find_if(list.begin(), list.end(), alive) - list.begin());
        if (Fighter* other = list[next].get()) FightSystem::SetFocus(other->object().find_child("FighterHP"));
    }
    isLife = false;
}

void Fighter::FightExit() {
    auto& list = FightSystem::Fighters;
    const auto self = std::find(list.begin(), list.end(), engine::Ref<Fighter>(this));
    // A repeated event finds the enemy gone and stops here, so "End" is not triggered a second
    // time.
    if (self == list.end()) return;
    list.erase(self);
    if (list.empty()) {
        if (engine::Animator* a = FightSystem::anim.get()) a->set_trigger("End");
    }
}

void Fighter::on_press() {
    // A beaten enemy cannot be focused by a press while its death plays.
    if (isLife) FightSystem::SetFocus(object().find_child("FighterHP"));
}

void Fighter::describe(engine::ClassBuilder<Fighter>& c) {
    c.field("MaxHP", &Fighter::MaxHP);
    c.field("MinHP", &Fighter::MinHP);
    c.field("MinForce", &Fighter::MinForce);
    c.field("MaxForce", &Fighter::MaxForce);
    c.field("HP", &Fighter::HP);
    c.field("isLife", &Fighter::isLife);
    c.event("FightExit", &Fighter::FightExit);
}
