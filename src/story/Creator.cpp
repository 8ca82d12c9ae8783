/*
 * Creates copies of templates by index; the public overloads fill in the origin or no parent where
 * the caller gives none, and all of them end in create.
 */
#include "story/Creator.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

void Creator::CreateObj(int indexObj) {
    create(indexObj, {0, 0, 0}, nullptr);
}

void Creator::CreateObj(int indexObj, engine::Vec3 CustomPos) {
    create(indexObj, CustomPos, nullptr);
}

void Creator::CreateObj(int indexObj, engine::ObjectRef CustomParent) {
    create(indexObj, {0, 0, 0}, CustomParent.get());
}

void Creator::CreateObj(int indexObj, engine::Vec3 CustomPos, engine::ObjectRef CustomParent) {
    create(indexObj, CustomPos, CustomParent.get());
}

void Creator::create(int indexObj, engine::Vec3 position, engine::Object* parent) {
    // The slot is read only once the index is known to be in range. With three templates, -1 and 3
    // stop here, and so does an empty slot at 1.
    if (indexObj < 0 || static_cast<std::size_t>(indexObj) >= CreateObjekts.size() || !CreateObjekts[indexObj]) {
        engine::log::warning("Creator on " + object().path() + ": no template at index " + std::to_string(indexObj));
        return;
    }
    engine::instantiate(CreateObjekts[indexObj], position, 0.0f, parent);
}

void Creator::describe(engine::ClassBuilder<Creator>& c) {
    c.field("CreateObjekts", &Creator::CreateObjekts);
    // The name alone would be ambiguous among the overloads, so the cast picks the one that takes
    // just an index.
    c.event("CreateObj", static_cast<void (Creator::*)(int)>(&Creator::CreateObj));
}
