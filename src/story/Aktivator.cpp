/*
 * Turns on a list of objects by index: the component that gets the call searches every Aktivator
 * on its object, so the list used may belong to a sibling.
 */
#include "story/Aktivator.h"

#include "engine/core/object.h"

void Aktivator::Aktivieren(int index) {
    for (Aktivator* a : object().get_components<Aktivator>()) {
        if (a->IndexAktivator != index) continue;
        // Empty references are skipped, so a gap in the list does not stop the objects after it.
        for (const engine::ObjectRef& o : a->DeaktivatedObjs) {
            if (o) o->set_active(true);
        }
        return;
    }
}

void Aktivator::describe(engine::ClassBuilder<Aktivator>& c) {
    c.field("IndexAktivator", &Aktivator::IndexAktivator);
    c.field("DeaktivatedObjs", &Aktivator::DeaktivatedObjs);
    c.event("Aktivieren", &Aktivator::Aktivieren);
}
