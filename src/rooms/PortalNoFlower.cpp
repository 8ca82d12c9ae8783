#include "rooms/PortalNoFlower.h"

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
}
