#pragma once
// The day-number scene between two days: the old day goes, the coming day's number shows, and a tap
// creates the next day.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class DaySystem : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef dayEndSoundObj;
    engine::ObjectRef dayStartSoundObj;
    // Item d shows the digit d.
    std::vector<const engine::Sprite*> NumSprites;

    static engine::ObjectRef DayEndSoundObj;
    static engine::ObjectRef DayStartSoundObj;
    // The sum of the fork indices of the days ended in this run; not saved.
    static int StoryLine;
    static int AddedStoryFork;
    static engine::ObjectRef Obj;
    static engine::ObjectRef NextDayObj;

    // Ignored while a day-number scene exists: a day ends once.
    static void DayEnd(engine::ObjectRef DayIndexSceneObj, engine::ObjectRef nextDayObj, int frokIndex);
    static void StartNewDay();
    static void UpdateNumIndexText(int dayIndex);
    // The day number that ends a day template's name (1 to 99), if it has one.
    static std::optional<int> DayNumber(const std::string& dayName);

    void on_created() override;
    void on_press() override { StartNewDay(); }
    void Init();
    void EndThisDay();
    void DeInit();
    void SetDayIndex(int dayIndex) { UpdateNumIndexText(dayIndex); }

    static void describe(engine::ClassBuilder<DaySystem>& c);
};
