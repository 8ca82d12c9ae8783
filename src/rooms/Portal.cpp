#include "rooms/Portal.h"

#include "world/arrival_reactions.h"
#include "world/world_links.h"

bool Portal::isTransition = false;

bool Portal::CheckOpportunityCogiTran() {
    return true;
}

void Portal::StartCogiTran() {}

void Portal::describe(engine::ClassBuilder<Portal>& c) {
    c.class_field("isTransition", &Portal::isTransition);
    world_links().transition_checks.push_back([] { return isTransition; });
    arrival_reactions::add<Portal>("Portal", [](Portal& p) {
        if (p.CheckOpportunityCogiTran()) p.StartCogiTran();
    });
}
