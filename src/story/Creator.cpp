#include "story/Creator.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

void Creator::CreateObj(int indexObj) {
    if (indexObj < 0 || static_cast<std::size_t>(indexObj) >= CreateObjekts.size() || !CreateObjekts[indexObj]) {
        engine::log::warning("Creator on " + object().path() + ": no template at index " + std::to_string(indexObj));
        return;
    }
    engine::instantiate(CreateObjekts[indexObj], engine::Vec3{0, 0, 0}, 0.0f);
}

void Creator::describe(engine::ClassBuilder<Creator>& c) {
    c.field("CreateObjekts", &Creator::CreateObjekts);
    c.event("CreateObj", &Creator::CreateObj);
}
