#include "rooms/PortalNoFlower.h"

#include "world/arrival_reactions.h"

bool PortalNoFlower::isTransition = false;

bool PortalNoFlower::CheckOpportunityCogiTran() {
    return true;
}

void PortalNoFlower::StartCogiTran() {}

void PortalNoFlower::describe(engine::ClassBuilder<PortalNoFlower>& c) {
    c.field("NewSpaceObj", &PortalNoFlower::NewSpaceObj);
    c.field("CogiTranObj", &PortalNoFlower::CogiTranObj);
    c.field("TranstaledLoopSound", &PortalNoFlower::TranstaledLoopSound);
    c.field("ParentForTranslate", &PortalNoFlower::ParentForTranslate);
    c.class_field("isTransition", &PortalNoFlower::isTransition);
    // Tried after Portal's, for a portal object without one.
    arrival_reactions::add<PortalNoFlower>("Portal", &PortalNoFlower::StartCogiTran);
}
