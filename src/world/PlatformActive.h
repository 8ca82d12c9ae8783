#pragma once
// A tile that enters and leaves the grid as its appearance and disappearance clips run.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/reflect/registry.h"

class PlatformActive : public engine::Behaviour {
public:
    // Content: the tile is there from the start.
    bool Active = false;

    void on_start() override;
    void on_enabled() override;

    // Animation events: the end of the appearance, the start of the disappearance.
    void EndAppearance();
    void StartDisappearance();

    // The grid is laid out in room units; this tile's place in them.
    engine::Vec3 RoomPosition() const;
    // Its cell is walkable now: a rebuild of the grid keeps it.
    bool InGrid() const { return inGrid_; }

    static void describe(engine::ClassBuilder<PlatformActive>& c);

private:
    void ShowLook();
    bool inGrid_ = false;
    bool started_ = false;
};
