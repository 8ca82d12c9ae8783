/*
 * Looks through an object's live components, or through a tile's direct children, for what a tap
 * can reach.
 */
#include "world/tappable.h"

#include "engine/areas/area.h"
#include "engine/reflect/registry.h"
#include "world/Platform.h"

bool takes_taps(const engine::Object& o) {
    bool area = false, answer = false;
    for (const auto& c : o.components()) {
        if (!c->active_and_enabled()) continue;
        // An Area counts only through clickable(); the takes_taps flag of its class is not looked
        // at.
        if (const auto* a = dynamic_cast<const engine::Area*>(c.get())) area = area || a->clickable();
        else if (c->class_info().takes_taps) answer = true;
    }
    return area && answer;
}

engine::Object* tappable_thing_on(const engine::Object& tile) {
    // Goes in child order, so the first child that passes wins when two share the centre.
    for (engine::Object* child : tile.children()) {
        if (!child->active_in_hierarchy() || child->get_component<Platform>()) continue;
        // Off the centre it stands beside the spot the character rests on (and is walked onto).
        if (child->local_position().xy().sqr_length() > 1e-6f) continue;
        if (takes_taps(*child)) return child;
    }
    return nullptr;
}
