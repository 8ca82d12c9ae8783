/*
 * Passes a script's command on to the Portal component of the object set as PortalObj; when the
 * reference is empty or has no Portal, it logs a warning and no passage begins.
 */
#include "rooms/CustomCogitation.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "rooms/Portal.h"

void CustomCogitation::StartCogiTran() {
    engine::Object* target = PortalObj.get();
    auto* portal = target ? target->get_component<Portal>() : nullptr;
    if (!portal) {
        engine::log::warning("CustomCogitation on " + object().path() + ": PortalObj has no Portal; no passage");
        return;
    }
    portal->StartCogiTran();
}

void CustomCogitation::describe(engine::ClassBuilder<CustomCogitation>& c) {
    c.field("PortalObj", &CustomCogitation::PortalObj);
    c.event("StartCogiTran", &CustomCogitation::StartCogiTran);
}
