/*
 * Runs one fight from creation to its end. on_created() marks it as running; the StartFight event
 * calls Init() to collect the scene objects and enemies, then readies the enemies and opens
 * StartPanel. The shared state is static, so Fighter and PlayerAttak reach the current fight
 * without being handed it. Hits on the player go through PlayerDamage(), armour first and hit
 * points after, and end in UpdateHPLine() or Die(). A win leaves through FightExit(), which brings
 * the room back; after a loss PlayerHP::EndDie() removes the fight.
 */
#include "fight/FightSystem.h"

#include <string>

#include "dialogue/dialogue_links.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/draw/text_label.h"
#include "fight/AttakerPlatform.h"
#include "fight/Fighter.h"
#include "fight/fight_start.h"
#include "fight/hp_line.h"
#include "music/FonMusic.h"
#include "rooms/Kamera.h"
#include "world/Character.h"

engine::ObjectRef FightSystem::FightFocus;
// Keeps the last outcome while the next fight runs: on_created() and Init() leave it alone,
// FightExit() and Die() write it.
bool FightSystem::isWin = false;
bool FightSystem::isFight = false;
// The hit points last drawn. UpdateHPLine() compares against them to choose the animation.
int FightSystem::OldPlayerHP = 0;
engine::Ref<engine::Animator> FightSystem::anim;
engine::Ref<FightSystem> FightSystem::ActiveFightSystem;
std::vector<engine::Ref<Fighter>> FightSystem::Fighters;
engine::Ref<Fighter> FightSystem::FocusedFighter;
engine::ObjectRef FightSystem::PlayerHPLine;
engine::ObjectRef FightSystem::PlayerArmorLine;
engine::ObjectRef FightSystem::BludFon;

namespace {

engine::Animator* animator_of(engine::ObjectRef o) {
    engine::Object* obj = o.get();
    return obj ? obj->get_component<engine::Animator>() : nullptr;
}

void draw_player_line() {
    engine::Object* line = FightSystem::PlayerHPLine.get();
    if (!line) return;
    fight::scale_hp_line(line, Character::HP, Character::MaxHP);
    engine::Object* text = line->find_child("Canvas/TextHP");
    auto* label = text ? text->get_component<engine::TextLabel>() : nullptr;
    if (!label) return;
    std::string shown = std::to_string(Character::HP);
    const std::size_t slash = label->text.find('/');
    // The part from the "/" on holds the maximum; a label without one gets it written anew.
    if (slash == std::string::npos) {
        engine::log::warning("FightSystem: \"" + text->path() + "\" reads \"" + label->text +
                             "\", without \"/\" and the maximum; it is written anew");
        shown.push_back('/');
        shown.append(std::to_string(Character::MaxHP));
    } else {
        // With 7 hit points and a label of "10/12" the slash is at index 2, so "/12" is kept and
        // the label becomes "7/12".
        shown.append(label->text, slash, std::string::npos);
    }
    label->text = std::move(shown);
}

}  // namespace

std::string FightSystem::fight_name() const {
    std::string name = object().name();
    const std::string suffix = "(Clone)";
    // The length is tested first because the unsigned subtraction would wrap on a shorter name.
    // "Arena(Clone)" has 12 characters; cutting 7 leaves "Arena".
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    return name;
}

void FightSystem::on_created() {
    // Set at creation, not in StartFight(), so dialogue_links().fight_running already answers true
    // before the StartFight event arrives.
    isFight = true;
    if (FonMusic::Active()) FonMusic::SetStatus(u'P');
    // Every fight starts with full strength, whatever the hazards left.
    Character::HP = 10;
}

void FightSystem::StartFight() {
    // Has to run before the loop, since it rebuilds Fighters; the loop then gives the enemies
    // their hit points and marks them living.
    Init();
    for (const engine::Ref<Fighter>& f : Fighters) {
        if (Fighter* fighter = f.get()) fighter->Init();
    }
    if (Fighters.empty()) {
        // Nothing to fight would leave the player facing an empty arena for good.
        engine::log::warning("Fight \"" + fight_name() +
                             "\": no enemy \"Fighter_1\" under \"Camera/FightArena\"; the fight ends as a win");
        FightExit();
        return;
    }
    if (engine::Object* panel = StartPanel.get()) panel->set_active(true);
}

void FightSystem::Init() {
    engine::Object& self = object();
    ActiveFightSystem = this;
    anim = self.get_component<engine::Animator>() ? engine::Ref<engine::Animator>(self.ref()) : nullptr;
    engine::Object* arena = self.find_child("Camera/FightArena");
    PlayerHPLine = arena ? arena->find_child("PlayerHP") : nullptr;
    // Set before the line is drawn, so the starting hit points count as already shown and play no
    // animation.
    OldPlayerHP = Character::HP;
    PlayerArmorLine = PlayerHPLine ? PlayerHPLine->find_child("ProtectIcons") : nullptr;
    BludFon = self.find_child("BludFon");

    Fighters.clear();
    StartUpdateHPLine();
    // Numbers must run from 1 without a gap: with Fighter_1, Fighter_2 and Fighter_4 the list
    // holds two enemies. Without an arena the loop does not run and the list stays empty.
    for (int n = 1; arena; ++n) {
        engine::Object* child = arena->find_child("Fighter_" + std::to_string(n));
        if (!child) break;
        // A child without the behaviour ends the list like a missing number.
        if (!child->get_component<Fighter>()) break;
        Fighters.emplace_back(child->get_component<Fighter>());
    }

    // Set directly as well as through SetFocus() below, because SetFocus() returns early when the
    // marker or the line is missing, and the player's hits still need a target.
    FocusedFighter = Fighters.empty() ? nullptr : Fighters.front();
    Character::Armor = 0;

    FightFocus = self.find_child("FightFocus");
    // FightFocus must be looked up before this call, which moves that marker.
    if (Fighter* first = FocusedFighter.get()) SetFocus(first->object().find_child("FighterHP"));
    if (engine::Object* focus = FightFocus.get()) focus->set_active(true);
}

// Draws the line without a trigger, unlike UpdateHPLine(), for the moment a fight is set up.
void FightSystem::StartUpdateHPLine() {
    draw_player_line();
    OldPlayerHP = Character::HP;
}

void FightSystem::UpdateHPLine() {
    // Nothing plays when the value stayed the same, for example when healing at full strength.
    // Otherwise 8 to 10 plays "Plus", 10 to 7 "Damage" and 2 to 0 "Die".
    if (Character::HP == OldPlayerHP) return;
    if (engine::Animator* a = animator_of(PlayerHPLine)) {
        if (Character::HP >= OldPlayerHP) {
            a->set_trigger("Plus");
        } else if (Character::HP <= 0) {
            a->set_trigger("Die");
        } else {
            a->set_trigger("Damage");
        }
    }
    draw_player_line();
    OldPlayerHP = Character::HP;
}

// Takes an enemy's hit-point line, not the enemy: the marker moves to the line's x and y and keeps
// its own z, and the line's parent becomes FocusedFighter. A missing marker or target leaves the
// focus as it was, while a parent without a Fighter clears it.
void FightSystem::SetFocus(engine::ObjectRef focusedTran) {
    engine::Object* marker = FightFocus.get();
    engine::Object* target = focusedTran.get();
    if (!marker || !target) return;
    const engine::Vec3 at = target->position();
    marker->set_position({at.x, at.y, marker->position().z});
    engine::Object* enemy = target->parent();
    FocusedFighter = enemy ? enemy->get_component<Fighter>() : nullptr;
}

void FightSystem::PlayerDamage() {
    Fighter* enemy = FocusedFighter.get();
    if (!enemy) return;
    // The focused enemy's range counts, whichever enemy attacks.
    const int damage = engine::random::range(enemy->MinForce, enemy->MaxForce);
    // Armour absorbs what it can. Armour 3 against damage 2 leaves armour 1 and the hit points
    // untouched; armour 2 against damage 3 leaves armour 0 and costs one hit point.
    if (Character::Armor <= 0) {
        Character::HP -= damage;
    } else if (Character::Armor >= damage) {
        RemoveArmor(damage);
        return;
    } else {
        // Read before RemoveArmor(), which clamps the armour to 0 and so loses how much of the hit
        // it took.
        const int before = Character::Armor;
        RemoveArmor(damage);
        Character::HP -= damage - before;
    }
    if (Character::HP > 0) {
        UpdateHPLine();
    } else {
        Die();
    }
}

void FightSystem::RemoveArmor(int col) {
    Character::Armor -= col;
    if (Character::Armor < 0) Character::Armor = 0;
    // The display counts on below 0 until armour is added again.
    if (engine::Animator* a = animator_of(PlayerArmorLine)) a->set_integer("Col", a->get_integer("Col") - col);
}

void FightSystem::AddArmor(int col) {
    Character::Armor += col;
    if (Character::Armor > Character::MaxArmor) Character::Armor = Character::MaxArmor;
    // Writes the clamped total, not a difference, so a "Col" that had dropped below 0 is back in
    // step with the armour.
    if (engine::Animator* a = animator_of(PlayerArmorLine)) a->set_integer("Col", Character::Armor);
}

void FightSystem::Regeniration() {
    // The speed is content of the fight object, so without an active fight nothing is healed.
    if (FightSystem* f = ActiveFightSystem.get()) Regeniration(f->RegenirationSpeed);
}

void FightSystem::Regeniration(int ColHP) {
    Character::HP += ColHP;
    if (Character::HP > Character::MaxHP) Character::HP = Character::MaxHP;
    UpdateHPLine();
}

void FightSystem::Die() {
    isWin = false;
    // Lets the platform that started the lost fight attack again.
    AttakerPlatform::LetzteAttakerPlatform = nullptr;
    isFight = false;
    // Must come before UpdateHPLine(): a hit that took the player to -2 then shows as 0, and the
    // drop from OldPlayerHP plays "Die".
    Character::HP = 0;
    UpdateHPLine();
    if (FightSystem* f = ActiveFightSystem.get()) {
        if (engine::Object* theme = f->object().find_child("FightTheme")) engine::destroy(theme);
    }
}

void FightSystem::FightExit() {
    engine::log::info("FightExit");
    // Set before the room is switched on, because Attaker::on_enabled() reads it to decide whether
    // to restage.
    isWin = true;
    isFight = false;
    // The code after this works on the room and the music and uses no member of this object.
    engine::destroy(&object());
    if (engine::Object* room = fight::room_to_return_to()) {
        room->set_active(true);
        // The camera is looked up under the room's parent, as a sibling of the room.
        if (engine::Object* day = room->parent()) {
            if (engine::Object* camera = day->find_child("Camera")) camera->set_active(true);
        }
    }
    FonMusic::Play();
}

void FightSystem::describe(engine::ClassBuilder<FightSystem>& c) {
    c.field("StartPanel", &FightSystem::StartPanel);
    c.field("PlayerForce", &FightSystem::PlayerForce);
    c.field("RegenirationSpeed", &FightSystem::RegenirationSpeed);
    c.class_field("FightFocus", &FightSystem::FightFocus);
    c.class_field("isWin", &FightSystem::isWin);
    c.class_field("isFight", &FightSystem::isFight);
    c.class_field("OldPlayerHP", &FightSystem::OldPlayerHP);
    c.class_field("anim", &FightSystem::anim);
    c.class_field("ActiveFightSystem", &FightSystem::ActiveFightSystem);
    c.class_field("Fighters", &FightSystem::Fighters);
    c.class_field("FocusedFighter", &FightSystem::FocusedFighter);
    c.class_field("PlayerHPLine", &FightSystem::PlayerHPLine);
    c.class_field("PlayerArmorLine", &FightSystem::PlayerArmorLine);
    c.class_field("BludFon", &FightSystem::BludFon);
    c.event("StartFight", &FightSystem::StartFight);
    c.event("FightExit", &FightSystem::FightExit);
    // Bound through the wrapper because Regeniration is overloaded, so its plain address would be
    // ambiguous.
    c.event("Regeniration", &FightSystem::a_Regeniration);
    c.on_reset(&fight::reset);
    // A dialogue that ends while a fight runs leaves the music to the fight.
    dialogue_links().fight_running = [] { return isFight; };
}
