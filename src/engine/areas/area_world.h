#pragma once
// Trigger and click areas: every live area, its outline at the object's placement, and the contacts
// between trigger areas of different objects.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/core/math.h"

namespace engine {

class Area;

class AreaWorld {
public:
    AreaWorld();
    ~AreaWorld();
    AreaWorld(const AreaWorld&) = delete;
    AreaWorld& operator=(const AreaWorld&) = delete;

    // Areas join while live (their on_enabled) and leave when they stop (on_disabled, on_destroyed).
    // The contacts of a removed area end at the next step.
    void add(Area* area);
    void remove(Area* area);
    // The area's own outline fields or trigger flag changed (its setters call this).
    void changed(Area* area);

    // Frame phase 3. Reports enter / leave once per change of overlap, to every live behaviour of both
    // objects: leaves first, then enters, each in the order the areas joined. Callbacks may create, move,
    // disable or destroy areas; the reports were fixed before the first callback, and none goes to an
    // object destroyed meanwhile. Only areas that changed since the last step are looked at: a still
    // area keeps its outline, its place in the broadphase tree and its contacts. Two areas whose
    // objects have no behaviour with a trigger hook make no contact.
    void step();

    // The live clickable areas containing the point, in the order they joined.
    std::vector<Area*> hit_test(Vec2 world);
    // Outlines of the live areas for the debug overlay.
    std::vector<DebugShape> debug_shapes();

    std::size_t area_count() const;
    std::size_t contact_count() const;
    // Forgets every area and contact without reports (tests and scene teardown).
    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

AreaWorld& area_world();

}  // namespace engine
