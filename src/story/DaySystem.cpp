/*
 * Leads from one day to the next through a scene of its own. DayEnd stores the fork and the next
 * day in statics and creates the scene, whose on_created shows the coming number and clears the
 * old day away. A press then creates the next day and destroys the scene. The statics carry the
 * values across because DayEnd runs before the scene's instance exists.
 */
#include "story/DaySystem.h"

#include <string>

#include "dialogue/SayPanel.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "music/FonMusic.h"
#include "rooms/Space.h"
#include "story/Day.h"
#include "world/Character.h"

engine::ObjectRef DaySystem::DayEndSoundObj;
engine::ObjectRef DaySystem::DayStartSoundObj;
int DaySystem::StoryLine = 0;
int DaySystem::AddedStoryFork = 0;
engine::ObjectRef DaySystem::Obj;
engine::ObjectRef DaySystem::NextDayObj;

namespace {

// A missing digit object or renderer is passed over silently, while a digit without a sprite is
// logged and leaves the old picture in place.
void show_digit(engine::Object* digit, const std::vector<const engine::Sprite*>& sprites, int d) {
    auto* r = digit ? digit->get_component<engine::SpriteRenderer>() : nullptr;
    if (!r) return;
    if (d < 0 || static_cast<std::size_t>(d) >= sprites.size()) {
        engine::log::warning("DaySystem: no digit sprite " + std::to_string(d) + " in NumSprites");
        return;
    }
    r->sprite = sprites[static_cast<std::size_t>(d)];
}

}  // namespace

void DaySystem::DayEnd(engine::ObjectRef DayIndexSceneObj, engine::ObjectRef nextDayObj, int frokIndex) {
    // Init gives the scene this name, so a second request finds it and cannot overwrite the
    // pending fork and next day.
    if (engine::find_object("DayIndexScene")) return;
    if (!DayIndexSceneObj) {
        engine::log::warning("DayEnd: no day-number scene template; the day goes on");
        return;
    }
    // Both values must be stored before instantiate, since the new scene reads them in Init and
    // EndThisDay.
    AddedStoryFork = frokIndex;
    NextDayObj = nextDayObj;
    engine::instantiate(DayIndexSceneObj, engine::Vec3{0, 0, 0}, 0.0f);
}

// Only the last two characters count: "Day_7" gives 7 and "Day_10" gives 10. A zero in the tens
// place is ignored, so "Day_05" gives 5, while "Day_0" gives no number.
std::optional<int> DaySystem::DayNumber(const std::string& dayName) {
    std::size_t n = dayName.size();
    if (n == 0) return std::nullopt;
    char last = dayName[n - 1];
    if (last < '0' || last > '9') return std::nullopt;
    char before = n >= 2 ? dayName[n - 2] : '\0';
    if (before >= '1' && before <= '9') return (before - '0') * 10 + (last - '0');
    if (last >= '1') return last - '0';
    return std::nullopt;
}

void DaySystem::on_created() {
    Init();
    EndThisDay();
}

void DaySystem::Init() {
    engine::Object& self = object();
    self.set_name("DayIndexScene");
    // Obj has to be set before the number is shown, because UpdateNumIndexText finds the digits
    // through it, and StartNewDay later destroys the scene through it.
    Obj = self.ref();
    DayEndSoundObj = dayEndSoundObj;
    DayStartSoundObj = dayStartSoundObj;
    if (engine::Object* next = NextDayObj.get()) {
        if (std::optional<int> number = DayNumber(next->name())) UpdateNumIndexText(*number);
    }
}

void DaySystem::EndThisDay() {
    DeInit();
    StoryLine += AddedStoryFork;
    if (DayEndSoundObj) engine::instantiate(DayEndSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
}

void DaySystem::DeInit() {
    SayPanel::isDestroyed = false;
    // Bed::on_start takes an empty activeCharacter as the sign that a day has just begun, so the
    // old character must not remain here.
    Character::activeCharacter = nullptr;
    Space::ActiveSpace = nullptr;
    Day::ActiveDay = nullptr;
    // The music left its room and would outlive the day.
    FonMusic::End();
    engine::Object* day = engine::find_with_tag("Day");
    // A tagged object that carries a DaySystem is spared, so the day-number scene cannot destroy
    // itself here.
    if (day && !day->get_component<DaySystem>()) engine::destroy(day);
    if (SayPanel* panel = SayPanel::activeSayPanel.get()) engine::destroy(&panel->object());
}

void DaySystem::StartNewDay() {
    if (DayStartSoundObj) engine::instantiate(DayStartSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    if (NextDayObj) {
        engine::instantiate(NextDayObj, engine::Vec3{0, 0, 0}, 0.0f);
    } else {
        engine::log::warning("DaySystem: no next day to start");
    }
    engine::destroy(Obj);
}

void DaySystem::UpdateNumIndexText(int dayIndex) {
    engine::Object* scene = Obj.get();
    // The digits are looked up as children of "DayIndex" under the scene's first child; if a part
    // of that path is missing, no number is shown.
    engine::Object* first = scene ? scene->child(0) : nullptr;
    engine::Object* index = first ? first->find_child("DayIndex") : nullptr;
    if (!index) return;
    auto* system = scene->get_component<DaySystem>();
    if (!system) return;
    const auto& sprites = system->NumSprites;
    if (dayIndex <= 9) {
        show_digit(index->child(0), sprites, dayIndex);
        return;
    }
    // Two digits: shifted left so the pair stays centred. Only the first two digits are shown.
    index->translate_local({-0.25f, 0, 0});
    if (engine::Object* second = index->child(1)) second->set_active(true);
    // For day 12 the text is "12": child 0 gets sprite 1 and child 1 gets sprite 2. Subtracting
    // '0' turns each character into its place in NumSprites.
    std::string digits = std::to_string(dayIndex);
    show_digit(index->child(0), sprites, digits[0] - '0');
    show_digit(index->child(1), sprites, digits[1] - '0');
}

void DaySystem::describe(engine::ClassBuilder<DaySystem>& c) {
    c.field("dayEndSoundObj", &DaySystem::dayEndSoundObj);
    c.field("dayStartSoundObj", &DaySystem::dayStartSoundObj);
    c.field("NumSprites", &DaySystem::NumSprites);
    c.class_field("DayEndSoundObj", &DaySystem::DayEndSoundObj);
    c.class_field("DayStartSoundObj", &DaySystem::DayStartSoundObj);
    c.class_field("StoryLine", &DaySystem::StoryLine);
    c.class_field("AddedStoryFork", &DaySystem::AddedStoryFork);
    c.class_field("Obj", &DaySystem::Obj);
    c.class_field("NextDayObj", &DaySystem::NextDayObj);
    c.event("SetDayIndex", &DaySystem::SetDayIndex);
}
