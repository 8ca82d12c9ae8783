#include "staging/ZRepos.h"

#include "engine/core/object.h"

namespace {
// The step of the room's depth order: a room is less than 10 units deep.
constexpr float kStep = 10.0f;
constexpr float kLine = -10.0f;
}  // namespace

void ZRepos::on_trigger_enter(const engine::Contact& col) {
    if (col.tag != "Player") return;
    for (const engine::ObjectRef& ref : MoveObjs) {
        engine::Object* o = ref.get();
        if (!o) continue;
        float z = o->position().z;
        // Already on the far side: this and the rest stay.
        if (ToFront ? z <= kLine : z >= kLine) return;
        o->translate({0, 0, ToFront ? -kStep : kStep});
    }
}

void ZRepos::describe(engine::ClassBuilder<ZRepos>& c) {
    c.field("MoveObjs", &ZRepos::MoveObjs);
    c.field("ToFront", &ZRepos::ToFront);
}
