/*
 * Turns off a list of objects by index, with the same search among sibling components as
 * Aktivator.
 */
#include "story/Deaktivator.h"

#include "engine/core/object.h"

void Deaktivator::Deaktivieren(int index) {
    for (Deaktivator* d : object().get_components<Deaktivator>()) {
        // Components with another index are passed over; if none matches, the call changes
        // nothing.
        if (d->IndexDeaktivator != index) continue;
        for (const engine::ObjectRef& o : d->DeaktivatedObjs) {
            if (o) o->set_active(false);
        }
        return;
    }
}

void Deaktivator::describe(engine::ClassBuilder<Deaktivator>& c) {
    c.field("IndexDeaktivator", &Deaktivator::IndexDeaktivator);
    c.field("DeaktivatedObjs", &Deaktivator::DeaktivatedObjs);
    c.event("Deaktivieren", &Deaktivator::Deaktivieren);
}
