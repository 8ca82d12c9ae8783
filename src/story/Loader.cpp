/*
 * Chooses at creation between the saved day and a new game. If a day already exists, the loader
 * only removes itself. Otherwise it checks the save format and, unless RestartGame is set, looks
 * up the saved day name among its templates. A day that is found is created as a continued one;
 * without one, StartGame takes over.
 */
#include "story/Loader.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/key_value_store.h"
#include "localisation/LangSystem.h"
#include "story/Day.h"
#include "story/SaveManager.h"
#include "world/Character.h"

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void Loader::on_created() {
    engine::log::info(">>> Awake!");
    LangSystem::UpdateLanguage();
    if (engine::find_with_tag("Day")) {
        engine::destroy(&object());
        return;
    }
    SaveManager::CheckFormat();
    if (RestartGame) {
        StartGame();
        return;
    }
    std::string saved = engine::store().get_string("SavedDayName");
    engine::ObjectRef day = GetLoadDay(saved);
    if (!day) {
        // An empty name means that no day was saved, so there is nothing to keep aside.
        if (!saved.empty()) {
            // The new game saves at once; the save it cannot read is kept aside, not overwritten.
            SaveManager::SetAside("the key \"SavedDayName\" holds \"" + saved + "\", which names no day of " +
                                  std::to_string(Days.size()));
        }
        StartGame();
        return;
    }
    // The flag must be up before the day is created: Day::on_created reads it, and without it
    // would save as a new day instead of showing the saved room.
    Day::isLoaded = true;
    engine::instantiate(day, day->position(), day->rotation());
    engine::destroy(&object());
}

engine::ObjectRef Loader::GetLoadDay(const std::string& DayName) const {
    if (DayName.empty() || !is_digit(DayName.back())) return nullptr;
    std::size_t n = DayName.size();
    int number = DayName[n - 1] - '0';
    // "Day_12" gives 2 + 10 * 1 = 12, which is item 11 of Days; "Day_3" has no digit before the 3
    // and stays at 3.
    if (n >= 2 && is_digit(DayName[n - 2])) number += 10 * (DayName[n - 2] - '0');
    // A damaged or older save may name a day this list does not hold ("Day_0", "Day_12" of two days).
    if (number < 1 || static_cast<std::size_t>(number) > Days.size()) return nullptr;
    return Days[static_cast<std::size_t>(number - 1)];
}

void Loader::StartGame() {
    engine::Object& self = object();
    Character::HP = 10;
    Character::MaxHP = 10;
    Character::MaxArmor = 3;
    if (auto* a = self.get_component<engine::Animator>()) a->set_trigger("Transition");
    // Only the component goes; the object stays, since its animator has just been given the
    // "Transition" trigger.
    self.remove_component(this);
}

void Loader::describe(engine::ClassBuilder<Loader>& c) {
    c.field("Days", &Loader::Days);
    c.field("RestartGame", &Loader::RestartGame);
}
