/*
 * Lets a scene's animation copy, switch on or remove objects through three events. The two that
 * take an index share one lookup, item, which returns null for a bad index, so the event then does
 * nothing but leave a warning in the log.
 */
#include "story/Move.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

// With three entries, index 3 or -1, or an empty entry, logs a warning with the caller's name from
// what and returns null.
engine::Object* Move::item(int index, const char* what) const {
    if (index >= 0 && static_cast<std::size_t>(index) < EventObjs.size() && EventObjs[index]) return EventObjs[index].get();
    engine::log::warning(std::string("Move on ") + object().path() + ": " + what + ": no object at index " +
                         std::to_string(index));
    return nullptr;
}

void Move::a_CreateObj(int index) {
    if (engine::Object* o = item(index, "a_CreateObj")) engine::instantiate(o, CreatePos, 0.0f, ParentObj.get());
}

void Move::ActivateObj(int index) {
    if (engine::Object* o = item(index, "ActivateObj")) o->set_active(true);
}

void Move::a_Destroy() {
    engine::destroy(&object());
}

void Move::describe(engine::ClassBuilder<Move>& c) {
    c.field("EventObjs", &Move::EventObjs);
    c.field("CreatePos", &Move::CreatePos);
    c.field("ParentObj", &Move::ParentObj);
    c.event("a_CreateObj", &Move::a_CreateObj);
    c.event("ActivateObj", &Move::ActivateObj);
    c.event("a_Destroy", &Move::a_Destroy);
}
