/*
 * Answers the transition query and holds the one link table that callers share.
 */
#include "world/world_links.h"

bool WorldLinks::transition_under_way() const {
    for (const auto& check : transition_checks) {
        if (check()) return true;
    }
    return false;
}

WorldLinks& world_links() {
    // Built on the first call, so callers need no set-up order.
    static WorldLinks links;
    return links;
}
