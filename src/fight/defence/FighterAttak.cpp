/*
 * Runs one enemy attack as a small puzzle: StartAttak opens it for an answer, starts the enemy's
 * animation and deals out the symbols, TakeAnswer grants the first tap only, Attak deals the
 * damage, and EndAttak passes the turn. StartAttak, Attak and EndAttak are registered as events
 * and do not call one another. The panel must sit directly under its enemy, because both the
 * animation and the search for the next fighter start from the parent.
 */
#include "fight/defence/FighterAttak.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/random.h"
#include "engine/draw/sprite_renderer.h"
#include "fight/FightSystem.h"
#include "fight/Fighter.h"

namespace {

float draw() {
    return engine::random::range(0.0f, 1.0f);
}

engine::SpriteRenderer* renderer(engine::Object* o) {
    return o ? o->get_component<engine::SpriteRenderer>() : nullptr;
}

void set_x(engine::Object* o, float x) {
    if (!o) return;
    engine::Vec3 p = o->local_position();
    p.x = x;
    o->set_local_position(p);
}

// A missing item becomes a null sprite, so a short symbol set costs a warning and a blank symbol
// instead of a read past the end.
const engine::Sprite* item(const std::vector<const engine::Sprite*>& set, std::size_t i) {
    return i < set.size() ? set[i] : nullptr;
}

}  // namespace

void FighterAttak::StartAttak() {
    // Cleared for each attack; otherwise the answer taken in the previous one would block every
    // tap in this one.
    answered_ = false;
    if (engine::Object* enemy = object().parent()) {
        if (auto* a = enemy->get_component<engine::Animator>()) a->set_trigger("Attak");
    }
    UpdateSymbols();
}

void FighterAttak::UpdateSymbols() {
    engine::Object& self = object();
    engine::Object* blick = self.find_child("BlickNeededSumbol");
    engine::Object* needed = self.find_child("NeededSumbol");
    engine::Object* face1 = self.find_child("FaceSumbol_1");
    engine::Object* face2 = self.find_child("FaceSumbol_2");

    // Set, not added: turns would otherwise pile up to 270 or 360 over several attacks.
    if (Level == 2) {
        const int quarter = engine::random::range(1, 3);
        if (blick) blick->set_local_rotation(static_cast<float>(quarter * 90));
    }

    constexpr float slots[3] = {-1.2f, 0.0f, 1.2f};
    const float r1 = draw();
    // Picks the right button's slot in near-equal thirds: a draw of 0.5 gives n = 1, the middle
    // slot at x = 0.
    const int n = r1 <= 0.33f ? 0 : (r1 <= 0.66f ? 1 : 2);
    const float r2 = draw();
    // For each slot of the right button, the slots of the first wrong one (r <= 0.5, r > 0.5).
    constexpr int faceSlot[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    const int f1 = faceSlot[n][r2 <= 0.5f ? 0 : 1];
    // The slot indices 0, 1 and 2 add up to 3, so the remainder is the free slot. With n = 1 and
    // r2 = 0.7, f1 is 0 and f2 is 3 - 1 - 0 = 2.
    const int f2 = 3 - n - f1;
    set_x(needed, slots[n]);
    // The answer's place, as the player sees it: a window driver under test clicks it from the log.
    if (needed) {
        const engine::Vec3 at = needed->position();
        engine::log::info("NeededSumbol " + std::to_string(n) + " at " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
    set_x(face1, slots[f1]);
    set_x(face2, slots[f2]);

    const float r3 = draw();
    const std::vector<const engine::Sprite*>& set = r3 <= 0.33f ? SpritsOption_1 : (r3 <= 0.66f ? SpritsOption_2 : SpritsOption_3);
    if (set.size() < 3) engine::log::warning("FighterAttak on \"" + self.path() + "\": a symbol set holds fewer than 3 sprites");
    const float r4 = draw();
    // The symbol to find is item 1 or 2; the button it moves from shows item 0 instead.
    engine::Object* x = r4 <= 0.5f ? face1 : face2;
    // Keeps the three buttons on different items. With r4 = 0.3 the wanted symbol is item 1, face1
    // gives it up for item 0 and face2 keeps item 2; with r4 = 0.8 the wanted one is item 2, face2
    // shows item 0 and face1 keeps item 1.
    const engine::Sprite* wanted = item(set, r4 <= 0.5f ? 1 : 2);
    if (auto* r = renderer(blick)) r->sprite = wanted;
    if (auto* r = renderer(needed)) r->sprite = wanted;
    if (auto* r = renderer(face1)) r->sprite = x == face1 ? item(set, 0) : item(set, 1);
    if (auto* r = renderer(face2)) r->sprite = x == face2 ? item(set, 0) : item(set, 2);
}

bool FighterAttak::TakeAnswer() {
    if (answered_) return false;
    answered_ = true;
    return true;
}

void FighterAttak::Attak() {
    FightSystem::PlayerDamage();
    if (engine::Object* blood = FightSystem::BludFon.get()) {
        if (auto* a = blood->get_component<engine::Animator>()) a->set_trigger("Damage");
    }
}

void FighterAttak::EndAttak() {
    engine::log::info("EndAttak");
    engine::Object& self = object();
    self.set_active(false);
    // A lost fight is over: no one attacks a player who is already down.
    if (!FightSystem::isFight) return;
    engine::Object* enemy = self.parent();
    const auto& list = FightSystem::Fighters;
    const auto at = std::find_if(list.begin(), list.end(), [enemy](const engine::Ref<Fighter>& f) {
        // Fighters are matched by their object, as the panel knows just its parent; empty
        // references in the list are passed over.
        return f.get() && &f->object() == enemy;
    });
    // Enemies attack in list order. After the last one, or when the parent is not in the list,
    // control falls through and the player's standard buttons come back.
    if (at != list.end() && at + 1 != list.end()) {
        if (Fighter* next = (at + 1)->get()) {
            if (engine::Object* panel = next->object().find_child("FighterAttakPanel")) panel->set_active(true);
        }
        return;
    }
    if (engine::Object* arena = enemy ? enemy->parent() : nullptr) {
        if (engine::Object* buttons = arena->find_child("StandartButtons")) buttons->set_active(true);
    }
}

void FighterAttak::describe(engine::ClassBuilder<FighterAttak>& c) {
    c.field("Level", &FighterAttak::Level);
    c.field("SpritsOption_1", &FighterAttak::SpritsOption_1);
    c.field("SpritsOption_2", &FighterAttak::SpritsOption_2);
    c.field("SpritsOption_3", &FighterAttak::SpritsOption_3);
    c.event("StartAttak", &FighterAttak::StartAttak);
    c.event("Attak", &FighterAttak::Attak);
    c.event("EndAttak", &FighterAttak::EndAttak);
}
