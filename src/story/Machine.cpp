#include "story/Machine.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "story/Aktivator.h"
#include "story/Deaktivator.h"
#include "world/Character.h"
#include "world/Map.h"

namespace {

// The room the machine stands in: the nearest ancestor that is a room or a thought space.
engine::Object* room_of(engine::Object& o) {
    for (engine::Object* p = o.parent(); p; p = p->parent()) {
        if (p->tag() == "Space" || p->tag() == "CogiSpace") return p;
    }
    return nullptr;
}

}  // namespace

void Machine::EndMove() {
    Character::PlatformUpdate = false;
    if (auto* d = object().get_component<Deaktivator>()) d->Deaktivieren(1);
    if (auto* a = object().get_component<Aktivator>()) a->Aktivieren(0);
    engine::log::info(std::string("Jetzt Character.isActive = ") + (Character::isActive ? "True" : "False"));
    if (auto* a = object().get_component<engine::Animator>()) a->set_trigger("EndMove");
    // The rider steps off: back under the room, where the grid reads its cell from the local position,
    // and the grid is rebuilt from the platforms the ride switched.
    if (engine::Object* rider = Character::tran.get(); rider && rider->parent() == &object()) {
        rider->set_parent(room_of(object()), true);
    }
    Map::UpdateMap();
    Character::isActive = true;
}

void Machine::describe(engine::ClassBuilder<Machine>& c) {
    c.event("EndMove", &Machine::EndMove);
}
