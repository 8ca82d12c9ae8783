// What the days, rooms, doors and the inventory need of their content: their tags and children, day
// templates whose names end in their place in the story, doors that can open, key holes that find
// their door, and the sound that starts a day.
#include <optional>
#include <string>

#include "check/requirements.h"
#include "check/rule_registry.h"
#include "engine/core/object.h"
#include "rooms/Door.h"
#include "rooms/KeyHole.h"
#include "story/DEComponents.h"
#include "story/DaySystem.h"
#include "story/Loader.h"

namespace check {

namespace {

// Registers what the days, doors and inventory need of their content, in two parts, both at static
// initialisation. The table below names the tag, children and components an object must have, by
// behaviour. The rule at the end of the file covers what a table can't express: it hands each
// loaded object to five checks in turn. Each check looks for its own component, returns at once if
// the object lacks it, and otherwise appends findings that carry the scene file and the object's
// path. The checks share no state but the list of findings.
[[maybe_unused]] const bool required = add_requirements(
    "days", {
                // A day's camera is child 0, and thought spaces show its "Fon".
                {.behaviour = "Day", .tag_one_of = {"Day"}, .first_child = "Camera", .children = {"Camera/Fon"},
                 .components = {"Animator"}},
                {.behaviour = "Kamera", .children = {"Canvas"}, .components = {"Camera", "Animator"}},
                {.behaviour = "Loader", .components = {"Animator"}},
                {.behaviour = "SaveStar", .tag_one_of = {"SaveStar"}, .components = {"Animator"}},
                {.behaviour = "ClickDayEnd", .tag_one_of = {"DayEnd"}, .components = {"DEComponents"}},
                {.behaviour = "TimerDayEnd", .components = {"DEComponents"}},
                {.behaviour = "Bed", .components = {"SpriteRenderer", "Animator"}},
                {.behaviour = "Door", .tag_one_of = {"Door"}},
                {.behaviour = "KeyHole", .components = {"Animator"}},
                {.behaviour = "Key", .tag_one_of = {"Key"}, .children = {"KeySprite"}},
                {.behaviour = "Box", .components = {"SpriteRenderer"}},
                {.behaviour = "InventarButton", .children = {"InventarPanel/Slots"}, .components = {"Animator"}},
                {.behaviour = "InventarExit", .parent_named = "InventarButton"},
            });

std::string place(const engine::Object& o) {
    return "object \"" + o.path() + "\"";
}

// The names a day template may be saved under: ending in its day number.
void check_day_list(const engine::Object& o, const std::string& file, Findings& out) {
    const auto* loader = o.get_component<Loader>();
    if (!loader) return;
    for (std::size_t i = 0; i < loader->Days.size(); ++i) {
        const engine::Object* day = loader->Days[i].get();
        const std::string field = "component \"Loader\": field \"Days\" item " + std::to_string(i);
        // An empty slot has no name to read, so it is reported and the loop goes on to the next
        // item.
        if (!day) {
            out.push_back({file, place(o), field + ": no day template"});
            continue;
        }
        std::optional<int> number = DaySystem::DayNumber(day->name());
        // Items count from 0 and days from 1, so item 0 must end in 1 and item 4 in 5. An empty
        // optional is unequal to every int, so a name without a number is reported here as well.
        if (number != static_cast<int>(i + 1))
            out.push_back({file, place(o), field + ": \"" + day->name() + "\" must end in its day number " +
                                               std::to_string(i + 1)});
    }
}

void check_day_end(const engine::Object& o, const std::string& file, Findings& out) {
    const auto* ends = o.get_component<DEComponents>();
    if (!ends) return;
    if (!ends->DayIndexSceneObj)
        out.push_back({file, place(o), "component \"DEComponents\": field \"DayIndexSceneObj\": no day-number scene"});
    // The story's last day ends in a card of its own, which starts no next day.
    const bool startsNextDay = !ends->DayIndexSceneObj || ends->DayIndexSceneObj->get_component<DaySystem>();
    if (!startsNextDay) return;
    // The emptiness test must come before the index. Only item 0 is examined; further forks are
    // not looked at.
    if (ends->ForksObj.empty() || !ends->ForksObj[0]) {
        // The next day's number only has to exist. It is not compared with the current day's.
        out.push_back({file, place(o), "component \"DEComponents\": field \"ForksObj\": no next day at item 0"});
    } else if (!DaySystem::DayNumber(ends->ForksObj[0]->name())) {
        out.push_back({file, place(o), "component \"DEComponents\": field \"ForksObj\": the next day \"" +
                                           ends->ForksObj[0]->name() + "\" has no day number at the end of its name"});
    }
}

void check_day_system(const engine::Object& o, const std::string& file, Findings& out) {
    const auto* system = o.get_component<DaySystem>();
    if (!system) return;
    if (!system->dayStartSoundObj)
        out.push_back({file, place(o), "component \"DaySystem\": field \"dayStartSoundObj\": the day-start sound is missing"});
    // Ten is a lower limit: a longer list passes, and the sprites themselves are not examined.
    if (system->NumSprites.size() < 10)
        out.push_back({file, place(o), "component \"DaySystem\": field \"NumSprites\": needs the ten digits 0 to 9"});
}

// Only a closed door is held to this. The path is looked up from the door's own object, and
// finding the node is enough: whether it holds any key holes is not tested.
void check_door(const engine::Object& o, const std::string& file, Findings& out) {
    const auto* door = o.get_component<Door>();
    if (!door || door->isOpen || o.find_child("FrameSprite/DoorSprite/KeyHoles")) return;
    out.push_back({file, place(o), "component \"Door\": a closed door needs \"FrameSprite/DoorSprite/KeyHoles\" to open"});
}

void check_key_hole(const engine::Object& o, const std::string& file, Findings& out) {
    if (!o.get_component<KeyHole>()) return;
    const engine::Object* up = &o;
    // Four steps up: 0 reaches "KeyHoles", 1 "DoorSprite", 2 "FrameSprite", 3 the door. The `up`
    // test ends the climb early in a shallower tree, which then counts as no door. The names on
    // the way are not compared, only the depth and the Door component at the top.
    for (int i = 0; i < 4 && up; ++i) up = up->parent();
    if (!up || !up->get_component<Door>())
        out.push_back({file, place(o), "component \"KeyHole\": no Door four levels up (key hole, \"KeyHoles\", "
                                       "\"DoorSprite\", \"FrameSprite\", door)"});
}

[[maybe_unused]] const bool registered = add_rule("days", [](const CheckInput& in, Findings& out) {
    in.for_each_object([&](const engine::Object& o, const std::string& file) {
        check_day_list(o, file, out);
        check_day_end(o, file, out);
        check_day_system(o, file, out);
        check_door(o, file, out);
        check_key_hole(o, file, out);
    });
});

}  // namespace

}  // namespace check
