/*
 * Runs a cut scene in which a press fires the "Transition" trigger and the animation shows or
 * creates objects by index. Both index events go through item, which answers a bad index or an
 * empty slot with a warning and null, so they then do nothing.
 */
#include "story/CatScene.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/key_value_store.h"
#include "localisation/LangSystem.h"

void CatScene::on_start() {
    anim = object().get_component<engine::Animator>();
    if (object().name() != "Begin") return;
    engine::log::info("Parameters is Update!");
    engine::KeyValueStore& store = engine::store();
    // The language is read before delete_all empties the store and written back afterwards; read
    // later, it would be gone with the other keys.
    const std::string language = store.get_string(LangSystem::Key);
    store.delete_all();
    store.set_string(LangSystem::Key, language);
}

void CatScene::on_press() {
    if (anim) anim->set_trigger("Transition");
}

// The text in what names the calling event, so the warning tells which animation call carried the
// wrong index.
engine::Object* CatScene::item(int index, const char* what) const {
    if (index >= 0 && static_cast<std::size_t>(index) < EventObjects.size() && EventObjects[index])
        return EventObjects[index].get();
    engine::log::warning(std::string("CatScene on ") + object().path() + ": " + what + ": no object at index " +
                         std::to_string(index));
    return nullptr;
}

void CatScene::ActivateEventObj(int indexObj) {
    if (engine::Object* o = item(indexObj, "ActivateEventObj")) o->set_active(true);
}

void CatScene::CreateEventObj(int indexObj) {
    // The copy is placed at the origin without rotation, whatever position the template itself
    // has.
    if (engine::Object* o = item(indexObj, "CreateEventObj")) engine::instantiate(o, engine::Vec3{0, 0, 0}, 0.0f);
}

void CatScene::Destroy() {
    engine::destroy(&object());
}

void CatScene::describe(engine::ClassBuilder<CatScene>& c) {
    c.field("EventObjects", &CatScene::EventObjects);
    c.event("ActivateEventObj", &CatScene::ActivateEventObj);
    c.event("CreateEventObj", &CatScene::CreateEventObj);
    c.event("Destroy", &CatScene::Destroy);
}
