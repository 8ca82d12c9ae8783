#pragma once
// The row of hearts on the day's screen: it shows the hit points lost to hazards.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class HerzPanel : public engine::Behaviour {
public:
    static engine::ObjectRef Obj;

    void on_start() override { Init(); }
    void on_enabled() override;
    void on_frame() override;
    void Init();

    static void Damage();

    static void describe(engine::ClassBuilder<HerzPanel>& c);

private:
    // Each heart's "Lost" follows the hit points, so the row stays right when they change without a
    // hit: a load, a fight, a new day.
    void ShowLost();
    int shown_ = -1;
};
