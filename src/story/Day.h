#pragma once
// The root of a day: its camera is child 0, its rooms the further children.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Day : public engine::Behaviour {
public:
    // Content: templates the day's animation creates by index.
    std::vector<engine::ObjectRef> EventObjects;

    // Set by the loader just before it creates the saved day.
    static bool isLoaded;
    static engine::Ref<engine::Animator> anim;
    static engine::Ref<Day> ActiveDay;

    // A new day saves at once; a continued one shows the saved room.
    void on_created() override;

    // Called by the day's own animation.
    void InstantiateEventObj(int index);
    void ActivateCharacter();
    void RoomTransition();
    void EndRoomTransition();

    static void describe(engine::ClassBuilder<Day>& c);
};
